/*
 * Implements the callbacks litehtml uses to measure text, draw the page and fetch its resources.
 * Fonts are kept in fonts_, and litehtml names each one by its index plus one. Drawing calls
 * receive a cg::Context through the hdc handle and draw inside every rectangle pushed by set_clip.
 * Images and style sheets are read only from local files, and images are cached in images_ by
 * resolved address. resolve makes addresses absolute against baseURL_, and on_anchor_click leaves
 * its result for takeClickedLink.
 */
#include "platform/ui/web/WebPageContainer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/foundation/URL.h"
#include "platform/graphics/StringDrawing.h"
#include "platform/ui/Image.h"

namespace ui::web {

namespace {

// A browser's default text size, in points (one CSS pixel is one point).
constexpr int kDefaultFontSize = 16;
// This value is reported to media queries as the bits per colour component.
constexpr int kColourBits = 8;
// This value is reported to media queries as the screen resolution.
constexpr int kResolutionDPI = 96;
// Style sheets and pictures beside a page are small; bigger ones are left out.
constexpr std::size_t kMaxStyleSheetBytes = 256 * 1024;
constexpr std::size_t kMaxImageBytes = 8 * 1024 * 1024;
// Tiled backgrounds stop after this many tiles, whatever the box's size.
constexpr int kMaxBackgroundTiles = 4096;
// Weights at or above this get the bold trait: 600 and 700 are bold, 500 is not.
constexpr int kBoldWeight = 600;

void setFill(cg::Context& context, const litehtml::web_color& c) {
    // litehtml channels run from 0 to 255, while the context takes 0 to 1.
    context.setRGBFillColor(c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

bool sameColor(const litehtml::web_color& a, const litehtml::web_color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

cg::Rect rectOf(const litehtml::position& p) { return cg::RectMake(p.x, p.y, p.width, p.height); }

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The family of the catalog that stands for the first family of a CSS list
// we can tell: monospace, serif or (everything else) sans.
std::string familyFor(const std::string& cssFamilies) {
    // Quotes and surrounding spaces are stripped from each comma-separated name, and the first
    // name that matches a class wins. Mono is checked before serif and sans, so "dejavu sans mono"
    // maps to Courier. Example: "'My Font', Georgia" skips the first name and maps Georgia to
    // Times New Roman.
    const std::string list = lowered(cssFamilies);
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t comma = list.find(',', start);
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '"' || c == '\''; }), name.end());
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.erase(0, 1);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        if (name == "monospace" || name.find("mono") != std::string::npos || name.find("courier") != std::string::npos)
            return "Courier";
        if (name == "serif" || name.find("times") != std::string::npos || name.find("georgia") != std::string::npos)
            return "Times New Roman";
        if (name == "sans-serif" || name.find("sans") != std::string::npos || name.find("helvetica") != std::string::npos ||
            name.find("arial") != std::string::npos)
            return "DejaVu Sans";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return "DejaVu Sans";
}

}  // namespace

std::optional<std::string> WebPageContainer::takeClickedLink() {
    // Moving from an optional leaves it engaged, so it is reset explicitly; this way each click is
    // reported once.
    auto link = std::move(clickedLink_);
    clickedLink_.reset();
    return link;
}

// A non-empty base overrides baseURL_. If the base does not parse, the address is parsed on its
// own, and an address that still does not parse yields the empty string.
std::string WebPageContainer::resolve(const std::string& address, const std::string& base) const {
    auto baseURL = ns::URL::URLWithString(base.empty() ? baseURL_ : base);
    auto url = baseURL ? ns::URL::URLWithString(address, baseURL) : ns::URL::URLWithString(address);
    return url ? url->absoluteString() : "";
}

void WebPageContainer::set_base_url(const litehtml::tchar_t* baseURL) {
    if (!baseURL || !*baseURL) return;
    // An address that does not resolve keeps the previous base.
    if (auto resolved = resolve(baseURL); !resolved.empty()) baseURL_ = resolved;
}

void WebPageContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    if (!url || !*url || *url == '#') return;  // a place in this page: nothing to load
    // A link that cannot be resolved leaves any earlier clicked link in place.
    if (auto resolved = resolve(url); !resolved.empty()) clickedLink_ = resolved;
}

litehtml::uint_ptr WebPageContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                                 litehtml::font_style italic, unsigned int decoration,
                                                 litehtml::font_metrics* fm) {
    const std::string family = familyFor(faceName ? faceName : "");
    // Example: weight 700 italic asks for bold and italic, then bold alone, then neither, then the
    // system font.
    unsigned traits = (weight >= kBoldWeight ? ct::FontBoldTrait : 0u) |
                      (italic == litehtml::fontStyleItalic ? ct::FontItalicTrait : 0u);
    // Sizes outside 1 to 1000 points are clamped to that range.
    const double points = std::clamp(size, 1, 1000);
    auto font = ct::Font::createWithFamily(family, points, traits);
    if (!font) font = ct::Font::createWithFamily(family, points, traits & ct::FontBoldTrait);
    if (!font) font = ct::Font::createWithFamily(family, points, 0);
    if (!font) font = ct::Font::systemFont(points);
    if (fm) {
        fm->ascent = static_cast<int>(std::ceil(font->ascent()));
        fm->descent = static_cast<int>(std::ceil(font->descent()));
        // Ascent and descent are each rounded up before they are summed.
        fm->height = fm->ascent + fm->descent;
        fm->x_height = static_cast<int>(std::round(font->xHeight()));
        fm->draw_spaces = decoration != litehtml::font_decoration_none;
    }
    fonts_.push_back({font, decoration});
    // The handle is the new size of fonts_, so the first font is 1 and 0 never names a font.
    return fonts_.size();
}

const WebPageContainer::PageFont* WebPageContainer::fontOf(litehtml::uint_ptr handle) const {
    // Example: handle 3 gives fonts_[2], while 0 or a handle past the end gives null.
    return handle >= 1 && handle <= fonts_.size() ? &fonts_[handle - 1] : nullptr;
}

int WebPageContainer::get_default_font_size() const { return kDefaultFontSize; }

int WebPageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    const auto* font = fontOf(hFont);
    if (!font || !text) return 0;
    // Widths are rounded up to whole points; a missing font or missing text measures 0.
    return static_cast<int>(std::ceil(ct::sizeWithFont(text, font->font).width));
}

void WebPageContainer::clipped(cg::Context& context, const std::function<void()>& draw) const {
    context.saveGState();
    // Every pushed clip is applied in turn, which limits drawing to their intersection. Restoring
    // the saved state afterwards keeps any clip from leaking into later calls.
    for (const auto& clip : clips_) context.clipToRect(rectOf(clip));
    draw();
    context.restoreGState();
}

void WebPageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                                 litehtml::web_color color, const litehtml::position& pos) {
    auto* context = reinterpret_cast<cg::Context*>(hdc);
    const auto* font = fontOf(hFont);
    if (!context || !font || !text) return;
    clipped(*context, [&] {
        setFill(*context, color);
        const cg::Size size = ct::drawAtPoint(*context, text, {double(pos.x), double(pos.y)}, font->font);
        // Example: pos.y 10 with ascent 12.3 puts the baseline at 23. An underline position of
        // -1.5 then puts the underline at 24.5, and line-through sits half the x-height above the
        // baseline.
        const double baseline = pos.y + std::ceil(font->font->ascent());
        const double thickness = std::max(1.0, font->font->underlineThickness());
        // Decoration lines span the measured width of the drawn text and are filled in the text
        // colour.
        auto line = [&](double y) { context->fillRect(cg::RectMake(pos.x, y, size.width, thickness)); };
        if (font->decoration & litehtml::font_decoration_underline)
            line(baseline + std::max(1.0, std::fabs(font->font->underlinePosition())));
        if (font->decoration & litehtml::font_decoration_linethrough) line(baseline - font->font->xHeight() / 2);
        if (font->decoration & litehtml::font_decoration_overline) line(pos.y);
    });
}

void WebPageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    auto* context = reinterpret_cast<cg::Context*>(hdc);
    if (!context) return;
    clipped(*context, [&] {
        const cg::Rect box = rectOf(marker.pos);
        if (!marker.image.empty()) {
            // A marker with an image draws only that image, and draws nothing when the image
            // cannot be loaded.
            if (const auto& image = imageFor(marker.image, marker.baseurl)) context->drawImageTopDown(box, image);
            return;
        }
        setFill(*context, marker.color);
        switch (marker.marker_type) {
            case litehtml::list_style_type_circle:
                context->setRGBStrokeColor(marker.color.red / 255.0, marker.color.green / 255.0,
                                           marker.color.blue / 255.0, marker.color.alpha / 255.0);
                context->setLineWidth(1);
                // Insetting by half a point keeps the 1-point stroke inside the marker box.
                context->strokeEllipseInRect(cg::RectInset(box, 0.5, 0.5));
                break;
            case litehtml::list_style_type_square: context->fillRect(box); break;
            case litehtml::list_style_type_none: break;
            // Every other marker type is drawn as a filled circle.
            default: context->fillEllipseInRect(box); break;
        }
    });
}

// Only file URLs are read. The size is checked before reading, so an oversized file is never
// loaded, and the result is cut to the bytes actually read in case the file is shorter than
// reported.
std::optional<std::string> WebPageContainer::readLocal(const std::string& address, std::size_t limit) const {
    auto url = ns::URL::URLWithString(address);
    if (!url || !url->isFileURL()) return std::nullopt;
    std::error_code error;
    const auto size = std::filesystem::file_size(url->path(), error);
    if (error || size > limit) return std::nullopt;
    std::ifstream in(url->path(), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

const cg::ImagePtr& WebPageContainer::imageFor(const std::string& src, const char* baseurl) {
    const std::string address = resolve(src, baseurl ? baseurl : "");
    // Failures are cached as null too, so a missing or unreadable image is not read again on each
    // paint.
    auto found = images_.find(address);
    if (found != images_.end()) return found->second;
    cg::ImagePtr bitmap;
    if (auto bytes = readLocal(address, kMaxImageBytes))
        if (auto image = ui::Image::imageWithData(ns::Data::fromString(*bytes))) bitmap = image->CGImage();
    return images_.emplace(address, bitmap).first->second;
}

void WebPageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    // This loads the image into the cache ahead of layout; the third parameter is ignored.
    if (src && *src) imageFor(src, baseurl);
}

void WebPageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                      litehtml::size& sz) {
    const auto& image = src && *src ? imageFor(src, baseurl) : nullptr;
    // A missing image reports a size of 0 by 0.
    sz.width = image ? static_cast<int>(image->width()) : 0;
    sz.height = image ? static_cast<int>(image->height()) : 0;
}

void WebPageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    auto* context = reinterpret_cast<cg::Context*>(hdc);
    if (!context) return;
    clipped(*context, [&] {
        const cg::Rect clip = rectOf(bg.clip_box);
        // The largest horizontal corner radius is used for every corner.
        const double radius = std::max({bg.border_radius.top_left_x, bg.border_radius.top_right_x,
                                        bg.border_radius.bottom_left_x, bg.border_radius.bottom_right_x, 0});
        if (bg.color.alpha > 0) {
            setFill(*context, bg.color);
            if (radius > 0) {
                context->addPath(cg::Path::withRoundedRect(clip, radius, radius));
                context->fillPath();
            } else {
                context->fillRect(clip);
            }
        }
        if (bg.image.empty()) return;
        const auto& image = imageFor(bg.image, bg.baseurl.c_str());
        if (!image || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
        // Tiles are cut at the clip box, and this clip stays within the state that clipped
        // restores.
        context->clipToRect(clip);
        const double w = bg.image_size.width, h = bg.image_size.height;
        double x0 = bg.position_x, y0 = bg.position_y;  // litehtml gives them placed
        const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_x;
        const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_y;
        // The first tile moves back by whole tiles to or before the clip's edge. Example: position
        // 35, tile width 20 and clip x 0 give 35 - ceil(1.75)*20 = -5, so tiles start at -5, 15
        // and 35.
        if (repeatX) x0 -= std::ceil((x0 - clip.origin.x) / w) * w;
        if (repeatY) y0 -= std::ceil((y0 - clip.origin.y) / h) * h;
        int tiles = 0;
        for (double y = y0; y < cg::RectGetMaxY(clip) && tiles < kMaxBackgroundTiles; y += h) {
            for (double x = x0; x < cg::RectGetMaxX(clip) && tiles < kMaxBackgroundTiles; x += w, ++tiles) {
                context->drawImageTopDown(cg::RectMake(x, y, w, h), image);
                // Without horizontal repeat, one tile is drawn per row; without vertical repeat,
                // only one row is drawn.
                if (!repeatX) break;
            }
            if (!repeatY) break;
        }
    });
}

void WebPageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                    const litehtml::position& drawPos, bool) {
    auto* context = reinterpret_cast<cg::Context*>(hdc);
    if (!context) return;
    auto visible = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden &&
               b.color.alpha > 0;
    };
    clipped(*context, [&] {
        const cg::Rect box = rectOf(drawPos);
        // Only the top-left horizontal radius decides whether the border is rounded.
        const double radius = std::max(borders.radius.top_left_x, 0);
        const auto& t = borders.top;
        // The rounded path is used only when the top side is visible and all four sides share its
        // width and colour; styles are not compared.
        const bool uniform = visible(t) && t.width == borders.left.width && t.width == borders.right.width &&
                             t.width == borders.bottom.width && sameColor(t.color, borders.left.color) &&
                             sameColor(t.color, borders.right.color) && sameColor(t.color, borders.bottom.color);
        if (radius > 0 && uniform) {
            context->setRGBStrokeColor(t.color.red / 255.0, t.color.green / 255.0, t.color.blue / 255.0,
                                       t.color.alpha / 255.0);
            context->setLineWidth(t.width);
            // A stroke is centred on its path, so insetting by half the width keeps it inside the
            // box.
            const double inset = t.width / 2.0;
            context->addPath(cg::Path::withRoundedRect(cg::RectInset(box, inset, inset), radius, radius));
            context->strokePath();
            return;
        }
        auto side = [&](const litehtml::border& b, const cg::Rect& strip) {
            if (!visible(b)) return;
            setFill(*context, b.color);
            context->fillRect(strip);
        };
        // Otherwise each visible side is filled as a strip along its edge. Example: a 100 x 50 box
        // with a 2-point top fills a strip at the box origin 100 wide and 2 high. Strips overlap
        // at the corners.
        side(borders.top, cg::RectMake(box.origin.x, box.origin.y, box.size.width, borders.top.width));
        side(borders.bottom, cg::RectMake(box.origin.x, cg::RectGetMaxY(box) - borders.bottom.width, box.size.width,
                                          borders.bottom.width));
        side(borders.left, cg::RectMake(box.origin.x, box.origin.y, borders.left.width, box.size.height));
        side(borders.right, cg::RectMake(cg::RectGetMaxX(box) - borders.right.width, box.origin.y,
                                         borders.right.width, box.size.height));
    });
}

void WebPageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    // ASCII letters only: other scripts keep their case.
    bool wordStart = true;
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Capitalize upper-cases the first character and each character after whitespace, so
        // "hello world" becomes "Hello World". Other transforms leave the text unchanged.
        if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && wordStart))
            c = static_cast<char>(std::toupper(u));
        else if (tt == litehtml::text_transform_lowercase)
            c = static_cast<char>(std::tolower(u));
        wordStart = std::isspace(u);
    }
}

void WebPageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    const std::string address = resolve(url, baseurl);
    if (auto bytes = readLocal(address, kMaxStyleSheetBytes)) {
        // On success, the sheet's own address becomes the base, so addresses inside the sheet
        // resolve relative to it. On failure, text and base stay as they were.
        text = std::move(*bytes);
        baseurl = address;
    }
}

void WebPageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
    // Only the rectangle is kept; the corner radii and the two flags are ignored.
    clips_.push_back(pos);
}

void WebPageContainer::del_clip() {
    // Clips nest as a stack, and a pop on an empty stack does nothing.
    if (!clips_.empty()) clips_.pop_back();
}

void WebPageContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, viewportWidth_, viewportHeight_);
}

void WebPageContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    // The viewport doubles as the device size, so width and device-width media queries see the
    // same value.
    media.width = media.device_width = viewportWidth_;
    media.height = media.device_height = viewportHeight_;
    media.color = kColourBits;
    media.color_index = 0;
    media.monochrome = 0;
    media.resolution = kResolutionDPI;
}

void WebPageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    // The language is always English, with no region.
    language = "en";
    culture.clear();
}

}  // namespace ui::web
