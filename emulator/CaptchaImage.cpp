/*
 * Draws a captcha as a grey-scale PNG assembled by hand. captchaPNG writes each row as a filter
 * byte and one grey byte per pixel, with ink over the stroke over speckle or paper, and inked
 * deciding which pixels belong to a digit. The raw rows go into a zlib stream of stored blocks.
 * The file is the signature followed by IHDR, IDAT and IEND chunks, each closed by its CRC-32.
 */
#include "emulator/CaptchaImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace emulator {
namespace {

std::uint32_t crc32(const std::string& bytes) {
    // The 256-entry CRC-32 table that PNG chunks need, built once on first use.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBE32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string& png, const char* type, const std::string& data) {
    putBE32(png, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the four type letters and the data, not the length field written before them.
    std::string typed = std::string(type, 4) + data;
    png += typed;
    putBE32(png, crc32(typed));
}

// A zlib stream of stored (uncompressed) blocks.
std::string zlibStored(const std::string& raw) {
    std::string out("\x78\x01", 2);
    std::size_t offset = 0;
    do {
        // A stored block holds at most 65535 bytes, so longer data is split; the do-while emits at
        // least one block even for empty data.
        std::size_t len = std::min<std::size_t>(65535, raw.size() - offset);
        bool last = offset + len == raw.size();
        // Only the final block has its lowest header bit set; the zero type bits mark every block
        // as stored.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(len & 0xFF));
        out.push_back(static_cast<char>(len >> 8));
        out.push_back(static_cast<char>(~len & 0xFF));
        out.push_back(static_cast<char>((~len >> 8) & 0xFF));
        out.append(raw, offset, len);
        offset += len;
    } while (offset < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBE32(out, (b << 16) | a);
    return out;
}

// Digits on a 5 x 7 grid, one row a byte (bit 4 is the left column).
constexpr std::array<std::array<std::uint8_t, 7>, 10> kDigits{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};
constexpr int kGlyphColumns = 5, kGlyphRows = 7;
constexpr unsigned char kPaper = 236, kSpeckle = 212, kInk = 52, kStroke = 150;

// Whether the code's digit at (x, y) of the picture is inked: each
// character has its cell, its glyph fills most of the cell's height and
// stands a little higher or lower than its neighbours, as captchas do.
bool inked(const std::string& code, int x, int y, int width, int height) {
    if (code.empty()) return false;
    const double cell = static_cast<double>(width) / static_cast<double>(code.size());
    // Each character gets an equal share of the width. The clamp keeps a rounding at the right
    // edge from indexing past the last character. Example: width 120 and code "4821" give cells of
    // 30, so x 95 falls in cell 3.
    const auto index = std::min(code.size() - 1, static_cast<std::size_t>(x / cell));
    const char c = code[index];
    if (c < '0' || c > '9') return false;
    // Glyph pixel size is the smaller of 62% of the cell width over 5 columns and 70% of the
    // height over 7 rows; with width 120, height 40 and four digits that is min(3.72, 4) = 3.72.
    const double scale = std::min(cell * 0.62 / kGlyphColumns, height * 0.7 / kGlyphRows);
    const double left = static_cast<double>(index) * cell + (cell - scale * kGlyphColumns) / 2;
    // Even cells rise and odd cells sink by 6% of the height; with height 40, cell 3 sinks 2.4, so
    // its top is (40 - 26.04) / 2 + 2.4 = 9.38.
    const double rise = (index % 2 == 0 ? -1 : 1) * height * 0.06;
    const double top = (height - scale * kGlyphRows) / 2 + rise;
    const int gx = static_cast<int>((x + 0.5 - left) / scale), gy = static_cast<int>((y + 0.5 - top) / scale);
    // Points just left of or above the glyph would truncate to column or row 0 and be inked, so
    // the unrounded positions are compared first.
    if (x + 0.5 < left || y + 0.5 < top || gx >= kGlyphColumns || gy >= kGlyphRows) return false;
    return (kDigits[static_cast<std::size_t>(c - '0')][static_cast<std::size_t>(gy)] >> (kGlyphColumns - 1 - gx)) & 1;
}

}  // namespace

std::string captchaPNG(const std::string& code, int width, int height) {
    // Out-of-range sides are pulled into 1..512 rather than refused.
    width = std::clamp(width, 1, 512);
    height = std::clamp(height, 1, 512);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < width; ++x) {
            unsigned char grey = (x * 7 + y * 13) % 17 == 0 ? kSpeckle : kPaper;
            // One wavy stroke across, fainter than the digits.
            if (std::abs(y - (height / 2 + static_cast<int>(height * 0.22 * std::sin(x * 0.15)))) < 1) grey = kStroke;
            // Checked last so a digit's ink covers both stroke and speckle.
            if (inked(code, x, y, width, height)) grey = kInk;
            raw.push_back(static_cast<char>(grey));
        }
    }
    std::string ihdr;
    putBE32(ihdr, static_cast<std::uint32_t>(width));
    putBE32(ihdr, static_cast<std::uint32_t>(height));
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", "");
    return png;
}

}  // namespace emulator
