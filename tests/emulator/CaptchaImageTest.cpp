// The emulated captcha is a picture a person can read: each character of
// the code stands in its own part of the picture as dark ink, tall enough
// to read, and different codes draw different pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/CaptchaImage.h"
#include "platform/foundation/Data.h"
#include "platform/graphics/Image.h"

namespace {

constexpr double kDark = 0.4;

struct Ink {
    int pixels = 0;
    std::size_t top = SIZE_MAX, bottom = 0;
};

// The dark pixels of each of `parts` equal columns of the picture.
std::vector<Ink> inkByPart(const cg::Image& image, std::size_t parts) {
    std::vector<Ink> ink(parts);
    for (std::size_t y = 0; y < image.height(); ++y)
        for (std::size_t x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y).r >= kDark) continue;
            Ink& part = ink[x * parts / image.width()];
            ++part.pixels;
            part.top = std::min(part.top, y);
            part.bottom = std::max(part.bottom, y);
        }
    return ink;
}

std::shared_ptr<cg::Image> decoded(const std::string& code, int width, int height) {
    return cg::Image::createWithPNGData(ns::Data::fromString(emulator::captchaPNG(code, width, height)));
}

TEST(CaptchaImage, EachDigitIsDrawnLegiblyInItsOwnPlace) {
    struct Case {
        std::string code;
        int width, height;
    } cases[] = {{"1807", 80, 30}, {"4392", 120, 44}, {"5556", 160, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto image = decoded(c.code, c.width, c.height);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width(), static_cast<std::size_t>(c.width));
        for (const Ink& part : inkByPart(*image, c.code.size())) {
            EXPECT_GT(part.pixels, c.height / 2) << "every character is inked";
            EXPECT_GE(static_cast<double>(part.bottom - part.top + 1), c.height * 0.55) << "tall enough to read";
        }
    }
    // A "1" takes less ink than an "8"; an empty code draws no character.
    const auto ones = inkByPart(*decoded("1111", 80, 30), 4), eights = inkByPart(*decoded("8888", 80, 30), 4);
    EXPECT_LT(ones[0].pixels, eights[0].pixels);
    EXPECT_EQ(inkByPart(*decoded("", 80, 30), 1)[0].pixels, 0);
}

}  // namespace
