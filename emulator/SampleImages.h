// Real image files for tests that load pictures over HTTP: a plain colour
// filling every pixel, encoded as PNG (Cairo) or JPEG (libjpeg); and the
// JPEG encoder itself, for pictures drawn elsewhere.
#pragma once

#include <cstdint>
#include <string>

namespace emulator {

// Bytes of a width x height PNG of one opaque colour (each side 1..4096;
// empty when the picture cannot be made).
std::string solidPNG(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// The same as a baseline JPEG of quality 90.
std::string solidJPEG(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// A baseline JPEG of quality 90 of `rgb`: width x height pixels, row by
// row, three bytes each (empty when the size is out of range or `rgb` is
// shorter than that).
std::string rgbJPEG(int width, int height, const std::string& rgb);

}  // namespace emulator
