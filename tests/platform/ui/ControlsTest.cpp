/*
 * Checks controls with small scripted cases: buttons choosing title, colour and image by state,
 * labels sizing to their font, image decoding and caps, a spinner, the keyboard's notifications, a
 * text field's delegate, a date picker, a document menu, a view transition and a refresh control.
 * The anonymous-namespace helpers build inputs: solid images, PNGs whose header promises more
 * pixels than they hold, a recorder of keyboard notifications and a text field delegate that logs
 * and vetoes. Tests that need time or focus make the window key first, then drive it with
 * TouchDriver and advance.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

using namespace ui;
using keelbox::test::advance;

namespace {
// Wraps a new cg::Image of w by h pixels at the given scale; with the default scale of 1, points
// equal pixels, so a 20 by 30 image adds exactly 20 points of width in the sizeToFit test.
ImagePtr solidImage(std::size_t w, std::size_t h, double scale = 1) {
    return Image::imageWithCGImage(cg::Image::create(w, h, scale), scale);
}

// A PNG that declares `width` x `height` (RGBA, 8 bits) but carries pixel
// rows for only the first `rows` of them: what a hostile file sends to make
// the decoder allocate for a size its bytes do not have.
ns::Data pngDeclaring(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    // The eight-byte signature every PNG begins with.
    ns::Data png({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    // Appends one PNG chunk as length, then type and body, then a CRC; the CRC is zlib's crc32
    // over type and body only, as the PNG format requires, so the length is left out of `typed`
    // when it is computed.
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
        std::vector<std::uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        // PNG stores its integers most significant byte first.
        const auto bigEndian = [](std::uint32_t v) {
            return std::vector<std::uint8_t>{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
        };
        const auto length = bigEndian(std::uint32_t(body.size()));
        const auto crc = bigEndian(std::uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
        png.append(length.data(), 4);
        png.append(typed.data(), typed.size());
        png.append(crc.data(), 4);
    };
    // The IHDR body is 13 bytes: width and height, then bit depth, colour type, and three zero
    // bytes for deflate compression, the standard filter method and no interlace.
    std::vector<std::uint8_t> header(13, 0);
    // Byte i takes the shift 24 - 8i, so byte 0 is the highest; a width of 16385 is written as 00
    // 00 40 01.
    for (int i = 0; i < 4; ++i) {
        header[i] = std::uint8_t(width >> (24 - 8 * i));
        header[4 + i] = std::uint8_t(height >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    chunk("IHDR", header);
    // Each scanline is a filter-type byte plus four bytes a pixel; for width 3 that is 1 + 12 = 13
    // bytes.
    const std::size_t rowBytes = 1 + std::size_t(width) * 4;  // a filter byte, then the pixels
    // Only `rows` scanlines are stored, whatever the header says; pngDeclaring(30000, 1000000, 1)
    // holds one 120001-byte row while its header promises a million of them.
    std::vector<std::uint8_t> raw(std::size_t(rows) * rowBytes, 0x7F);
    // Filter type 0 leaves the 0x7F pixel bytes as they are.
    for (std::size_t at = 0; at < raw.size(); at += rowBytes) raw[at] = 0;  // no filter
    // compressBound gives the largest size compress may need; compress then writes the real size
    // into packedSize, and the resize drops the unused tail.
    std::vector<std::uint8_t> packed(compressBound(uLong(raw.size())));
    uLongf packedSize = uLongf(packed.size());
    compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}
}  // namespace

// A title and colour set only for Normal serve every state that has none of its own, so the
// highlighted title is still "Back"; the image set only for Selected leaves the normal state
// without one. state() is a bit mask, so disabling while selected yields Disabled | Selected.
TEST(ButtonTest, StateValuesFallBackToNormalAndFollowTheState) {
    auto b = Button::buttonWithType(ButtonType::Custom);
    b->setTitle(std::string("Back"), ControlStateNormal);
    b->setTitleColor(Color::rgb255(51, 51, 51), ControlStateNormal);
    b->setTitleColor(Color::redColor(), ControlStateHighlighted);
    b->setImage(solidImage(30, 20), ControlStateSelected);
    EXPECT_EQ(b->currentTitle(), "Back");
    EXPECT_EQ(b->titleLabel()->text(), "Back");
    EXPECT_EQ(b->titleLabel()->textColor(), Color::rgb255(51, 51, 51));
    b->setHighlighted(true);
    EXPECT_EQ(b->titleLabel()->textColor(), Color::redColor());
    EXPECT_EQ(b->titleForState(ControlStateHighlighted), std::optional<std::string>("Back"));
    b->setHighlighted(false);
    EXPECT_EQ(b->currentImage(), nullptr);
    b->setSelected(true);
    ASSERT_NE(b->currentImage(), nullptr);
    EXPECT_EQ(b->imageView()->image(), b->currentImage());
    b->setEnabled(false);
    EXPECT_EQ(b->state(), unsigned(ControlStateDisabled | ControlStateSelected));
}

// Without an image the width is just the text's width in the label's font; adding a 20 by 30 image
// adds 20 to the width and makes the height 30, and layout puts the image at x 0 with the title
// starting right after it at x 20.
TEST(ButtonTest, SizeToFitIsImagePlusTitleInItsFont) {
    auto b = Button::buttonWithType(ButtonType::Custom);
    b->setTitle(std::string("Back"), ControlStateNormal);
    b->titleLabel()->setFont(Font::systemFontOfSize(16));
    double textWidth = Font::systemFontOfSize(16).sizeOfString("Back").width;
    b->sizeToFit();
    EXPECT_EQ(b->frame().size.width, textWidth);
    b->setImage(solidImage(20, 30), ControlStateNormal);
    b->sizeToFit();
    EXPECT_EQ(b->frame().size, cg::SizeMake(textWidth + 20, 30));
    b->layoutIfNeeded();
    EXPECT_EQ(b->imageView()->frame().origin.x, 0);
    EXPECT_EQ(b->titleLabel()->frame().origin.x, 20);
}

// With one line, sizeThatFits returns the whole text's size even though it is wider than the 50
// points offered; with numberOfLines 0 it wraps within 60 and grows taller instead. Shrinking to
// fit keeps the shown size between the minimum of 8 and the set 20, and empty text measures zero.
TEST(LabelTest, SizesAndShrinksWithTheFontMetrics) {
    auto label = Label::create(cg::RectMake(0, 0, 50, 20));
    EXPECT_FALSE(label->isUserInteractionEnabled());
    label->setFont(Font::systemFontOfSize(20));
    label->setText("a rather long title");
    cg::Size one = Font::systemFontOfSize(20).sizeOfString("a rather long title");
    EXPECT_EQ(label->sizeThatFits({50, 20}), one);
    label->setNumberOfLines(0);
    cg::Size wrapped = label->sizeThatFits({60, 0});
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GT(wrapped.height, one.height);
    label->setNumberOfLines(1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(8);
    EXPECT_LT(label->displayedFontSize(), 20);
    EXPECT_GE(label->displayedFontSize(), 8);
    label->setText("");
    EXPECT_EQ(label->sizeThatFits({50, 20}), cg::SizeMake(0, 0));
    label->setHighlightedTextColor(Color::whiteColor());
    label->setHighlighted(true);
    EXPECT_EQ(label->currentTextColor(), Color::whiteColor());
}

TEST(ImageTest, DecodesPngAndJpegAndRefusesEverythingElse) {
    auto png = cg::Image::create(6, 4, 1)->pngData();
    // A 6 by 4 pixel PNG read at scale 2 is 3 by 2 points.
    auto image = Image::imageWithData(png, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), cg::SizeMake(3, 2));
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(Image::imageWithData(ns::Data::fromString("not an image")), nullptr);
    EXPECT_EQ(Image::imageWithData(ns::Data()), nullptr);
    // A JPEG header followed by garbage is no image either.
    EXPECT_EQ(Image::imageWithData(ns::Data({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0})), nullptr);
    // A PNG declaring a size far beyond its bytes is refused by its header,
    // before the decoder allocates rows for that size.
    EXPECT_NE(Image::imageWithData(pngDeclaring(3, 2, 2)), nullptr) << "a whole small PNG is an image";
    // A width of 16385 is refused even though its single row is really present.
    EXPECT_EQ(Image::imageWithData(pngDeclaring(16385, 1, 1)), nullptr) << "wider than any image may be";
    // The header alone promises 120001 bytes a row times a million rows, about 1.2e11 bytes, where
    // the data holds one row.
    EXPECT_EQ(Image::imageWithData(pngDeclaring(30000, 1000000, 1)), nullptr);
    // Here the promise is 400001 bytes a row times 100000 rows, about 4e10 bytes.
    EXPECT_EQ(Image::imageWithData(pngDeclaring(100000, 100000, 1)), nullptr);
    EXPECT_EQ(Image::imageNamed("no_such_image_anywhere"), nullptr);
    EXPECT_EQ(Image::imageNamed(""), nullptr);
}

// The right cap is the width less the left cap less one, 20 - 4 - 1 = 15, and the bottom is 10 - 2
// - 1 = 7, leaving a single point to stretch; the insets read top, left, bottom, right.
TEST(ImageTest, StretchableCapsLeaveAOnePointMiddle) {
    auto image = solidImage(20, 10);
    auto stretchable = image->stretchableImageWithLeftCapWidth(4, 2);
    EXPECT_EQ(stretchable->capInsets(), cg::EdgeInsetsMake(2, 4, 7, 15));
    EXPECT_EQ(stretchable->leftCapWidth(), 4);
    EXPECT_TRUE(stretchable->isResizable());
    EXPECT_FALSE(image->isResizable());
    // A top cap of 0 stretches across the whole height, so neither top nor bottom is capped.
    auto noVertical = image->stretchableImageWithLeftCapWidth(4, 0);
    EXPECT_EQ(noVertical->capInsets().top, 0);
    EXPECT_EQ(noVertical->capInsets().bottom, 0);
}

// The gray style measures 20 by 20, and the spinner is hidden exactly while it is not animating.
TEST(ActivityIndicatorTest, HiddenWhileStopped) {
    auto spinner = ActivityIndicatorView::createWithStyle(ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(spinner->frame().size, cg::SizeMake(20, 20));
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
}

namespace {
// Records the name of each of the four keyboard notifications as it is posted, and keeps the end
// frame, duration and curve of the latest one. The observers capture this, so the destructor
// removes them through the saved tokens before the log goes away.
struct KeyboardLog {
    std::vector<std::string> names;
    std::vector<ns::ObjectPtr> tokens;
    cg::Rect lastEnd;
    double duration = 0;
    long curve = 0;
    KeyboardLog() {
        auto center = ns::NotificationCenter::defaultCenter();
        for (const auto* name : {&KeyboardWillShowNotification, &KeyboardDidShowNotification,
                                 &KeyboardWillHideNotification, &KeyboardDidHideNotification})
            tokens.push_back(center->addObserverForName(*name, {}, nullptr, [this](const ns::NotificationPtr& n) {
                names.push_back(n->name());
                auto info = n->userInfo();
                // The end frame is only overwritten when the notification carries a RectValue;
                // duration and curve are read from every one.
                if (auto r = info[KeyboardFrameEndUserInfoKey].as<RectValue>()) lastEnd = r->rect;
                duration = info[KeyboardAnimationDurationUserInfoKey].doubleValue();
                curve = info[KeyboardAnimationCurveUserInfoKey].intValue();
            }));
    }
    ~KeyboardLog() {
        for (auto& t : tokens) ns::NotificationCenter::defaultCenter()->removeObserver(t);
    }
};

// Logs each delegate call in order, refuses to insert "!", refuses return, and lets resigning go
// ahead only while allowEnd is true.
struct FieldDelegate : TextFieldDelegate {
    std::vector<std::string> log;
    bool allowEnd = true;
    bool textFieldShouldBeginEditing(TextField&) override { log.push_back("shouldBegin"); return true; }
    void textFieldDidBeginEditing(TextField&) override { log.push_back("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override { log.push_back("shouldEnd"); return allowEnd; }
    void textFieldDidEndEditing(TextField&) override { log.push_back("didEnd"); }
    bool shouldChangeCharactersInRange(TextField&, ns::Range r, const std::string& s) override {
        log.push_back("change " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s + "'");
        return s != "!";
    }
    bool textFieldShouldReturn(TextField&) override { log.push_back("return"); return false; }
};
}  // namespace

// The tap at 20, 20 lands inside field a, which spans 10 to 110 by 10 to 40. The keyboard's end
// frame is its 216-point height at the bottom of the 480-point window, so y = 480 - 216 = 264.
// Moving focus between fields posts nothing new, so the count stays at two; only the last field
// resigning, or leaving the window while editing, posts will-hide.
TEST(KeyboardTest, ShowsOnceWhileFocusMovesBetweenFieldsAndHidesWhenTheLastResigns) {
    KeyboardLog keyboard;
    auto window = Window::create(cg::RectMake(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto a = TextField::create(cg::RectMake(10, 10, 100, 30));
    auto b = TextField::create(cg::RectMake(10, 50, 100, 30));
    window->addSubview(a);
    window->addSubview(b);
    TouchDriver finger;
    finger.tap(window, {20, 20});
    EXPECT_TRUE(a->isFirstResponder());
    EXPECT_EQ(keyboard.names, (std::vector<std::string>{KeyboardWillShowNotification}));
    EXPECT_EQ(keyboard.lastEnd, cg::RectMake(0, 264, 320, 216));
    EXPECT_EQ(keyboard.duration, 0.25);
    EXPECT_EQ(keyboard.curve, 7);
    advance(0.25);
    EXPECT_EQ(keyboard.names.back(), KeyboardDidShowNotification);
    b->becomeFirstResponder();  // focus moves: the keyboard stays
    EXPECT_EQ(keyboard.names.size(), 2u);
    EXPECT_FALSE(a->isEditing());
    b->resignFirstResponder();
    EXPECT_EQ(keyboard.names.back(), KeyboardWillHideNotification);
    EXPECT_FALSE(Keyboard::isVisible());
    a->becomeFirstResponder();
    a->removeFromSuperview();  // leaving the window ends editing
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(keyboard.names.back(), KeyboardWillHideNotification);
}

// Ranges count characters, not UTF-8 bytes: after inserting "h" and the two-byte é, "!" is offered
// at location 2, and deleting removes range 1,1. Only the two changes that were applied send
// editing-changed, not the refused "!". The first resign is vetoed, so shouldEnd is logged twice
// and didEnd once. Secure entry shows one bullet for each character, three for "abé".
TEST(TextFieldTest, DelegateDecidesEditingChangesAndReturn) {
    auto field = TextField::create(cg::RectMake(0, 0, 100, 30));
    auto d = std::make_shared<FieldDelegate>();
    field->setDelegate(d);
    std::vector<std::string> events;
    field->addTarget(nullptr, "changed", [&](Control&) { events.push_back("changed"); }, ControlEventEditingChanged);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->insertText("h\u00e9"));
    EXPECT_FALSE(field->insertText("!"));
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_EQ(field->text(), "h");
    EXPECT_FALSE(field->pressReturn());
    d->allowEnd = false;
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    d->allowEnd = true;
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(d->log, (std::vector<std::string>{"shouldBegin", "didBegin", "change 0,0 'h\u00e9'", "change 2,0 '!'",
                                                "change 1,1 ''", "return", "shouldEnd", "shouldEnd", "didEnd"}));
    EXPECT_EQ(events.size(), 2u);
    field->setSecureTextEntry(true);
    field->setText("ab\u00e9");
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022");
}

#include "platform/ui/DatePicker.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/ViewAnimation.h"

// Setting a date below minimumDate clamps it to 1000 without sending value-changed; only spinTo,
// the user's turn, sends one.
TEST(DatePickerTest, ProgramChangesAreSilentUserSpinsSendValueChangedWithinBounds) {
    auto picker = DatePicker::create(cg::RectMake(0, 41, 320, 220));
    picker->datePickerMode = DatePickerMode::Time;
    int changes = 0;
    picker->addTarget(nullptr, "changed", [&](Control&) { ++changes; }, ControlEventValueChanged);
    picker->minimumDate = ns::Date::withTimeIntervalSince1970(1000);
    picker->setDate(ns::Date::withTimeIntervalSince1970(10));
    EXPECT_EQ(picker->date().timeIntervalSince1970(), 1000);
    EXPECT_EQ(changes, 0);
    picker->spinTo(ns::Date::withTimeIntervalSince1970(5000));
    EXPECT_EQ(changes, 1);
}

// The name keeps the percent escape as written, and a controller made from an empty URL cannot
// present its menu.
TEST(DocumentInteractionTest, MenuPresentationIsRecorded) {
    auto doc = DocumentInteractionController::interactionControllerWithURL("file:///tmp/a%20b.mp4");
    EXPECT_EQ(doc->name, "a%20b.mp4");
    EXPECT_TRUE(doc->presentOptionsMenuFromRect(cg::RectMake(0, 470, 320, 10), nullptr, true));
    EXPECT_TRUE(doc->isMenuVisible());
    doc->dismissMenuAnimated(true);
    EXPECT_FALSE(doc->isMenuVisible());
    EXPECT_FALSE(DocumentInteractionController::interactionControllerWithURL("")->presentOptionsMenuFromRect(
        cg::RectZero, nullptr, false));
}

// The changes inside the block take effect at once and give a no animation of its own; the panel
// carries a single "transition" animation, and the completion runs with true once the 0.5 seconds
// pass.
TEST(ViewTransitionTest, ChangesApplyAtOnceAndTheCompletionFollowsTheDuration) {
    auto panel = View::create(cg::RectMake(0, 0, 100, 100));
    auto a = View::create(), b = View::create();
    panel->addSubview(a);
    panel->addSubview(b);
    b->setHidden(true);
    std::vector<bool> done;
    ViewAnimation::transition(panel, 0.5, ViewAnimationOptionTransitionCrossDissolve, [&] {
        a->setHidden(true);
        b->setHidden(false);
        a->setAlpha(0.5);  // inside a transition nothing animates on its own
    }, [&](bool f) { done.push_back(f); });
    EXPECT_TRUE(a->isHidden());
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(a->layer()->animationKeys().size(), 0u);
    EXPECT_EQ(panel->layer()->animationKeys(), (std::vector<std::string>{"transition"}));
    ASSERT_EQ(ViewAnimation::records().back().kind, ViewAnimationRecord::Kind::Transition);
    advance(0.5);
    EXPECT_EQ(done, (std::vector<bool>{true}));
}

// beginRefreshing sends nothing, and a pull counts only when the control is idle and enabled: the
// pull while refreshing and the pull while disabled both leave the count where it was.
TEST(RefreshControlTest, OnlyAUsersPullSendsValueChangedAndOnlyWhenIdle) {
    auto control = RefreshControl::create();
    int changes = 0;
    control->addTarget(nullptr, "refresh", [&](Control&) { ++changes; }, ControlEventValueChanged);
    control->beginRefreshing();  // the program's own start is silent
    EXPECT_TRUE(control->isRefreshing());
    control->pull();  // already refreshing: nothing new starts
    EXPECT_EQ(changes, 0);
    control->endRefreshing();
    EXPECT_FALSE(control->isRefreshing());
    control->pull();
    EXPECT_TRUE(control->isRefreshing());
    EXPECT_EQ(changes, 1);
    control->setEnabled(false);
    control->endRefreshing();
    control->pull();
    EXPECT_EQ(changes, 1);  // a disabled control cannot be pulled
}
