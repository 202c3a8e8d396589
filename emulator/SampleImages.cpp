/*
 * Builds small in-memory images for tests: a solid PNG through cairo, and solid or raw RGB JPEGs
 * through libjpeg. solidJPEG fills a pixel buffer and passes it to rgbJPEG. Each function returns
 * the encoded bytes, or an empty string for a size outside 1 to 4096 pixels per side, or when
 * encoding fails.
 */
#include "emulator/SampleImages.h"

#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <algorithm>
#include <vector>

namespace emulator {

namespace {

// The 4096 limit bounds the pixel buffer. At most it is 4096 × 4096 × 3 bytes, about 50 MB.
bool validSize(int width, int height) { return width >= 1 && height >= 1 && width <= 4096 && height <= 4096; }

// Cairo calls this once per chunk of PNG output; each chunk is appended to the string passed as
// closure.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string solidPNG(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (!validSize(width, height)) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, red / 255.0, green / 255.0, blue / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string png;
    // A failed write returns an empty string rather than a partial PNG.
    if (cairo_surface_write_to_png_stream(surface, appendToString, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    cairo_surface_destroy(surface);
    return png;
}

std::string solidJPEG(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (!validSize(width, height)) return {};
    std::string rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    // Three bytes per pixel, row by row, so a 2×2 image gives 12 bytes.
    for (long i = 0; i < static_cast<long>(width) * height; ++i) {
        rgb.push_back(static_cast<char>(red));
        rgb.push_back(static_cast<char>(green));
        rgb.push_back(static_cast<char>(blue));
    }
    return rgbJPEG(width, height, rgb);
}

std::string rgbJPEG(int width, int height, const std::string& rgb) {
    if (!validSize(width, height)) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // A buffer too short for every row yields an empty string instead of reading past its end.
    if (rgb.size() < stride * static_cast<std::size_t>(height)) return {};
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows this buffer itself. It is copied into the string before being
    // released with free().
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(stride);
    while (info.next_scanline < info.image_height) {
        const char* from = rgb.data() + stride * info.next_scanline;
        // Each row is copied into a writable buffer, because jpeg_write_scanlines takes non-const
        // rows and rgb is const.
        std::copy(from, from + stride, reinterpret_cast<char*>(row.data()));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string jpeg(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return jpeg;
}

}  // namespace emulator
