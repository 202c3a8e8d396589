// What the platform's controls draw of what they declare, read from the
// pixels of a drawn view: a table cell's accessory glyph in the accessory
// area, a text field's clear button while it is edited (the text kept
// clear of it; placeholders and texts in one column), a rounded field's background inside its border, and a
// disabled button's pictures faded.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/graphics/Context.h"
#include "platform/render/LayerRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

namespace keelbox::test {
namespace {

constexpr double kScale = 2;

// The pixels of the image inside a rectangle given in points.
int countPixels(const cg::Image& image, const cg::Rect& points, const std::function<bool(const cg::RGBA&)>& wanted) {
    int count = 0;
    for (auto y = std::size_t(points.origin.y * kScale); y < std::size_t(cg::RectGetMaxY(points) * kScale); ++y)
        for (auto x = std::size_t(points.origin.x * kScale); x < std::size_t(cg::RectGetMaxX(points) * kScale); ++x)
            if (x < image.width() && y < image.height() && wanted(image.pixel(x, y))) ++count;
    return count;
}

bool isInk(const cg::RGBA& p) { return p.a > 0.5 && (p.r < 0.9 || p.g < 0.9 || p.b < 0.9); }
bool isGreyInk(const cg::RGBA& p) { return isInk(p) && std::abs(p.r - p.b) < 0.05 && std::abs(p.r - p.g) < 0.05; }
bool isTintedInk(const cg::RGBA& p) { return isInk(p) && p.b > p.r + 0.3; }
bool isDark(const cg::RGBA& p) { return p.a > 0.5 && p.r < 0.35 && p.g < 0.35 && p.b < 0.35; }

ui::ImagePtr solidImage(double r, double g, double b) {
    auto ctx = cg::Context::createImageContext({4, 4}, true, kScale);
    ctx->setRGBFillColor(r, g, b, 1);
    ctx->fillRect(cg::RectMake(0, 0, 4, 4));
    return ui::Image::imageWithCGImage(ctx->createImage(), kScale);
}

TEST(ControlDrawing, TableCellsDrawTheirAccessoryTypeInTheAccessoryArea) {
    using Type = ui::TableViewCellAccessoryType;
    struct Case {
        Type type;
        std::function<bool(const cg::RGBA&)> ink;  // what the accessory area shows; none when null
    };
    const Case cases[] = {
        {Type::None, nullptr},
        {Type::DisclosureIndicator, isGreyInk},
        {Type::Checkmark, isTintedInk},
        {Type::DetailDisclosureButton, isTintedInk},
    };
    const cg::Rect accessoryArea = cg::RectMake(260, 0, 60, 44);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto cell = ui::TableViewCell::makeCell(ui::TableViewCellStyle::Default, "cell");
        cell->setFrame(cg::RectMake(0, 0, 320, 44));
        cell->setBackgroundColor(ui::Color::whiteColor());
        cell->setAccessoryType(c.type);
        cell->layoutIfNeeded();
        auto image = cg::LayerRenderer::snapshotView(*cell, kScale);
        ASSERT_TRUE(image);
        if (!c.ink) {
            EXPECT_EQ(countPixels(*image, accessoryArea, isInk), 0);
            continue;
        }
        EXPECT_GT(countPixels(*image, accessoryArea, c.ink), 20);
        EXPECT_EQ(countPixels(*image, cg::RectMake(0, 0, 240, 44), isInk), 0) << "only the accessory is drawn";
    }
}

TEST(ControlDrawing, TheClearButtonShowsWhileEditingWithTextAndTheTextStaysClearOfIt) {
    auto window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto field = ui::TextField::create(cg::RectMake(0, 0, 200, 30));
    field->setBackgroundColor(ui::Color::whiteColor());
    field->setTextColor(ui::Color::blackColor());
    field->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
    // Longer than the field: it runs on to the right edge unless held back.
    field->setText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    window->addSubview(field);

    struct Case {
        const char* name;
        bool editing;
        std::string text;
        bool clearButton;
    };
    const Case cases[] = {
        {"not editing", false, field->text(), false},
        {"editing", true, field->text(), true},
        {"editing without text", true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.text);
        if (c.editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
        } else if (field->isFirstResponder()) {
            ASSERT_TRUE(field->resignFirstResponder());
        }
        field->layoutIfNeeded();
        const cg::Rect button = field->clearButtonRect();
        EXPECT_EQ(button.size.width > 0, c.clearButton);
        auto image = cg::LayerRenderer::snapshotView(*field, kScale);
        ASSERT_TRUE(image);
        // The last points of the field: the button's place when it shows.
        const cg::Rect end = cg::RectMake(178, 0, 22, 30);
        if (c.clearButton) {
            EXPECT_GT(countPixels(*image, button, isGreyInk), 20) << "the button is drawn";
            EXPECT_EQ(countPixels(*image, end, isDark), 0) << "no text under the button";
            EXPECT_LE(cg::RectGetMaxX(field->textRect()), button.origin.x);
        } else if (!c.text.empty()) {
            EXPECT_GT(countPixels(*image, end, isDark), 0) << "the text runs to the edge";
        }
    }
}

// Fields stacked in a form: the edited one with the caret at its start,
// the others with their placeholders or texts, all beginning in one column.
TEST(ControlDrawing, PlaceholderAndTextStartInOneColumnEditedOrNot) {
    auto window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    // The leftmost column (in pixels) with grey or black ink: the caret is tinted.
    const auto firstInkColumn = [](const cg::Image& image) {
        for (std::size_t x = 0; x < image.width(); ++x)
            for (std::size_t y = 0; y < image.height(); ++y)
                if (isGreyInk(image.pixel(x, y))) return long(x);
        return -1L;
    };
    struct Case {
        const char* name;
        bool editing;
        std::string text;
    };
    const Case cases[] = {{"placeholder", false, ""}, {"placeholder while edited", true, ""}, {"text", false, "Wide"},
                          {"text while edited", true, "Wide"}};
    std::optional<long> column;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = ui::TextField::create(cg::RectMake(0, 0, 200, 30));
        field->setBackgroundColor(ui::Color::whiteColor());
        field->setTextColor(ui::Color::blackColor());
        field->setPlaceholder("Wide");
        field->setText(c.text);
        window->addSubview(field);
        if (c.editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        field->layoutIfNeeded();
        auto image = cg::LayerRenderer::snapshotView(*field, kScale);
        ASSERT_TRUE(image);
        const long first = firstInkColumn(*image);
        ASSERT_GE(first, 0);
        if (!column) column = first;
        EXPECT_EQ(first, *column);
        if (c.editing) {
            ASSERT_TRUE(field->resignFirstResponder());
        }
        field->removeFromSuperview();
    }
}

TEST(ControlDrawing, ARoundedFieldKeepsItsBackgroundInsideItsRoundedBorder) {
    auto field = ui::TextField::create(cg::RectMake(0, 0, 120, 34));
    // Either order: the colour set before or after the border's style.
    field->setBackgroundColor(ui::Color::whiteColor());
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->layoutIfNeeded();
    auto image = cg::LayerRenderer::snapshotView(*field, kScale);
    ASSERT_TRUE(image);
    // The corner pixels lie outside the rounded border: nothing is drawn there.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {239, 0}, {0, 67}, {239, 67}})
        EXPECT_LT(image->pixel(std::size_t(x), std::size_t(y)).a, 0.2) << x << "," << y;
    EXPECT_GT(image->pixel(120, 34).a, 0.99) << "the middle is filled";

    // A square border keeps square corners.
    field->setBorderStyle(ui::TextBorderStyle::Line);
    image = cg::LayerRenderer::snapshotView(*field, kScale);
    ASSERT_TRUE(image);
    EXPECT_GT(image->pixel(0, 0).a, 0.99);
}

TEST(ControlDrawing, ADisabledButtonFadesPicturesItHasNoDisabledOnesFor) {
    struct Case {
        const char* name;
        bool enabled;
        bool ownDisabledImage;
        bool adjusts;
        double alpha;
    };
    const Case cases[] = {
        {"enabled", true, false, true, 1.0},
        {"disabled", false, false, true, 0.45},
        {"disabled with its own picture", false, true, true, 1.0},
        {"disabled, told not to fade", false, false, false, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(cg::RectMake(0, 0, 60, 30));
        button->setBackgroundImage(solidImage(1, 0, 0), ui::ControlStateNormal);
        button->setImage(solidImage(0, 0, 1), ui::ControlStateNormal);
        if (c.ownDisabledImage) {
            button->setBackgroundImage(solidImage(1, 0, 0), ui::ControlStateDisabled);
            button->setImage(solidImage(0, 0, 1), ui::ControlStateDisabled);
        }
        button->adjustsImageWhenDisabled = c.adjusts;
        button->setEnabled(c.enabled);
        button->layoutIfNeeded();
        auto image = cg::LayerRenderer::snapshotView(*button, kScale);
        ASSERT_TRUE(image);
        const cg::RGBA corner = image->pixel(2, 2);      // the background alone
        const cg::RGBA middle = image->pixel(60, 30);    // the image over it
        EXPECT_NEAR(corner.a, c.alpha, 0.02);
        EXPECT_GT(corner.r, 0.9);
        EXPECT_GT(middle.b, 0.5);
        if (c.alpha < 1) {
            EXPECT_LT(middle.a, 1.0 - 0.02) << "the image fades as well";
        }
    }
}

}  // namespace
}  // namespace keelbox::test
