/*
 * Draws one of six scenes with Cairo and returns it as JPEG bytes through rgbJPEG. samplePhotoJPEG
 * paints a white surface and hands it to draw, which picks the scene and calls the helpers in
 * back-to-front order, so each later shape covers the earlier ones. The helpers take positions and
 * sizes as fractions of the picture, so one scene fits any size. The surface's 32-bit pixels are
 * then repacked into three bytes each for the encoder.
 */
#include "emulator/SamplePhotos.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "emulator/SampleImages.h"

namespace emulator {

namespace {

// Channels in 0..1, the range the Cairo colour calls take.
struct Rgb {
    double r, g, b;
};

constexpr double kPi = std::numbers::pi;

// Scales 0..255 channels to Cairo's range, e.g. 255 becomes 1.0 and 51 becomes 0.2.
Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// A vertical gradient from `top` to `bottom` (fractions of the picture's
// height), its last colour carried on to the foot of the picture so that no
// gap opens under the shapes drawn over it.
void band(cairo_t* cr, double w, double h, double top, double bottom, Rgb from, Rgb to) {
    // The gradient spans only top..bottom, but the rectangle runs to the foot: with h 200, top
    // 0.55 and bottom 0.74, the colour changes over y 110..148 and the fill covers y 110..200.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top * h, 0, bottom * h);
    cairo_pattern_add_color_stop_rgb(p, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(p, 1, to.r, to.g, to.b);
    cairo_rectangle(cr, 0, top * h, w, (1 - top) * h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A sun or moon with a soft glow around it.
void sun(cairo_t* cr, double x, double y, double radius, Rgb core, double glow) {
    // The glow ring runs from 0.9 of the radius, alpha 0.55, out to glow times the radius, alpha
    // 0; cairo_paint spreads it over the whole surface, clear beyond the outer circle, and the
    // solid disk is drawn on top afterwards.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, radius * 0.9, x, y, radius * glow);
    cairo_pattern_add_color_stop_rgba(p, 0, core.r, core.g, core.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, core.r, core.g, core.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_set_source_rgb(cr, core.r, core.g, core.b);
    cairo_fill(cr);
}

// A rolling ridge from the left edge to the right, filled down to the
// bottom with a gradient from its crest colour to its foot colour.
void ridge(cairo_t* cr, double w, double h, double base, double swell, double waves, double phase, Rgb crest,
           Rgb foot) {
    // The outline starts at the bottom-left corner, follows 65 sampled points across the width and
    // closes at the bottom-right, so the fill reaches the bottom edge.
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 64; ++i) {
        const double x = w * i / 64.0;
        // `waves` counts half sine periods across the width (2.0 is one full period), and the
        // crest moves up to `swell` above `base`; for base 0.76 and swell 0.03 the line stays
        // between 0.73 and 0.79 of the height.
        const double y = h * (base - swell * std::sin(phase + waves * kPi * i / 64.0));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // Starts at the highest point the crest can reach, so the crest colour falls on the tallest
    // part of the ridge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h * (base - swell), 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, crest.r, crest.g, crest.b);
    cairo_pattern_add_color_stop_rgb(p, 1, foot.r, foot.g, foot.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A peak with a snow cap, its apex at (x, top) and its foot `half` wide on
// each side at `foot` (fractions of the picture).
void peak(cairo_t* cr, double w, double h, double x, double top, double half, double foot, Rgb rock) {
    cairo_move_to(cr, (x - half) * w, foot * h);
    cairo_line_to(cr, x * w, top * h);
    cairo_line_to(cr, (x + half) * w, foot * h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, rock.r, rock.g, rock.b);
    cairo_fill(cr);
    // The cap covers the top 28% of the peak's height: for top 0.22 and foot 0.7, capY is 0.22 +
    // 0.48 × 0.28 ≈ 0.354.
    const double cap = 0.28;
    const double capY = top + (foot - top) * cap;
    cairo_move_to(cr, (x - half * cap) * w, capY * h);
    cairo_line_to(cr, x * w, top * h);
    cairo_line_to(cr, (x + half * cap) * w, capY * h);
    // These two extra points give the snow's lower edge a jagged line.
    cairo_line_to(cr, (x + half * cap * 0.4) * w, (capY - 0.02) * h);
    cairo_line_to(cr, (x - half * cap * 0.3) * w, (capY + 0.01) * h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.96, 0.97, 0.99);
    cairo_fill(cr);
}

void cloud(cairo_t* cr, double w, double h, double x, double y, double size) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    // Each row is an x offset, a y offset and a radius factor, all multiplied by `size`; radii
    // scale with the width only, and each puff is filled on its own, so overlapping puffs stack
    // their 0.85 alpha.
    const double puffs[][3] = {{0, 0, 1}, {0.9, 0.15, 0.75}, {-0.9, 0.2, 0.7}, {0.35, -0.45, 0.8}};
    for (const auto& p : puffs) {
        cairo_arc(cr, (x + p[0] * size) * w, (y + p[1] * size) * h, p[2] * size * w, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Light stripes on water, reflecting what is above.
void glints(cairo_t* cr, double w, double h, double x, double from, double to, Rgb light) {
    for (int i = 0; i < 7; ++i) {
        const double y = from + (to - from) * i / 7.0;
        // Stripe i is wider and fainter than the one above it: i 0 spans ±0.05 of the width at
        // alpha 0.55, i 6 spans ±0.2 at alpha 0.19.
        const double half = 0.05 + 0.025 * i;
        cairo_rectangle(cr, (x - half) * w, y * h, 2 * half * w, h * 0.012);
        cairo_set_source_rgba(cr, light.r, light.g, light.b, 0.55 - 0.06 * i);
        cairo_fill(cr);
    }
}

// In each case the sky is painted first and nearer shapes later, so the order of calls is the
// depth order.
void draw(cairo_t* cr, double w, double h, PhotoScene scene) {
    switch (scene) {
    case PhotoScene::Beach:
        band(cr, w, h, 0, 0.55, rgb(70, 150, 225), rgb(190, 225, 245));
        sun(cr, 0.75 * w, 0.2 * h, 0.07 * w, rgb(255, 246, 210), 3);
        cloud(cr, w, h, 0.28, 0.22, 0.07);
        band(cr, w, h, 0.55, 0.74, rgb(30, 110, 170), rgb(60, 170, 190));
        ridge(cr, w, h, 0.76, 0.03, 1.5, 0.4, rgb(240, 222, 180), rgb(214, 184, 130));
        break;
    case PhotoScene::Dunes:
        band(cr, w, h, 0, 0.6, rgb(120, 180, 230), rgb(250, 230, 200));
        sun(cr, 0.22 * w, 0.18 * h, 0.06 * w, rgb(255, 250, 230), 2.5);
        ridge(cr, w, h, 0.55, 0.08, 1.2, 0.3, rgb(232, 180, 120), rgb(200, 140, 85));
        ridge(cr, w, h, 0.72, 0.07, 1.6, 2.2, rgb(240, 200, 140), rgb(205, 150, 95));
        ridge(cr, w, h, 0.88, 0.05, 2.0, 1.0, rgb(245, 214, 160), rgb(220, 170, 110));
        break;
    case PhotoScene::Meadow:
        band(cr, w, h, 0, 0.6, rgb(90, 160, 230), rgb(200, 230, 250));
        cloud(cr, w, h, 0.3, 0.2, 0.08);
        cloud(cr, w, h, 0.75, 0.3, 0.06);
        ridge(cr, w, h, 0.6, 0.06, 1.4, 0.2, rgb(120, 175, 95), rgb(80, 140, 70));
        ridge(cr, w, h, 0.76, 0.07, 1.1, 2.4, rgb(140, 200, 90), rgb(90, 160, 60));
        // A lone tree on the near hill.
        cairo_rectangle(cr, 0.66 * w, 0.62 * h, 0.02 * w, 0.1 * h);
        cairo_set_source_rgb(cr, 0.38, 0.27, 0.17);
        cairo_fill(cr);
        cairo_arc(cr, 0.67 * w, 0.6 * h, 0.065 * w, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.2, 0.45, 0.2);
        cairo_fill(cr);
        break;
    case PhotoScene::Sunset:
        band(cr, w, h, 0, 0.62, rgb(70, 50, 120), rgb(250, 150, 80));
        sun(cr, 0.5 * w, 0.62 * h, 0.12 * w, rgb(255, 205, 120), 2.8);
        band(cr, w, h, 0.62, 1, rgb(120, 70, 90), rgb(40, 30, 60));
        glints(cr, w, h, 0.5, 0.64, 0.95, rgb(255, 190, 110));
        break;
    case PhotoScene::Mountains:
        band(cr, w, h, 0, 0.65, rgb(110, 150, 200), rgb(215, 228, 240));
        peak(cr, w, h, 0.3, 0.22, 0.32, 0.7, rgb(110, 118, 135));
        peak(cr, w, h, 0.7, 0.3, 0.3, 0.7, rgb(95, 105, 125));
        ridge(cr, w, h, 0.72, 0.04, 2.0, 0.6, rgb(70, 120, 80), rgb(45, 90, 60));
        break;
    case PhotoScene::Lake:
        band(cr, w, h, 0, 0.5, rgb(60, 110, 160), rgb(170, 205, 220));
        ridge(cr, w, h, 0.5, 0.08, 1.3, 0.9, rgb(50, 95, 85), rgb(35, 75, 70));
        band(cr, w, h, 0.55, 1, rgb(80, 140, 165), rgb(30, 80, 110));
        glints(cr, w, h, 0.4, 0.6, 0.9, rgb(220, 235, 245));
        break;
    }
}

}  // namespace

std::string samplePhotoJPEG(int width, int height, PhotoScene scene) {
    // Same bounds as the header states; anything outside them yields empty bytes.
    if (width < 1 || height < 1 || width > 4096 || height > 4096) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    draw(cr, width, height, scene);
    cairo_destroy(cr);
    // Cairo's drawing must be flushed to the surface's memory before its pixel data is read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::string rgbBytes;
    // On a failed surface, rgbBytes stays empty, and rgbJPEG then returns empty because the input
    // is shorter than the size needs.
    if (data && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        rgbBytes.reserve(static_cast<std::size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y) {
            // Rows are found by stride, which may exceed width × 4. Each RGB24 pixel is a native
            // 32-bit word with red in bits 16..23, green in 8..15 and blue in 0..7; the top byte
            // is unused.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                rgbBytes.push_back(static_cast<char>((row[x] >> 16) & 0xff));
                rgbBytes.push_back(static_cast<char>((row[x] >> 8) & 0xff));
                rgbBytes.push_back(static_cast<char>(row[x] & 0xff));
            }
        }
    }
    cairo_surface_destroy(surface);
    return rgbJPEG(width, height, rgbBytes);
}

}  // namespace emulator
