// What litehtml asks of the program that shows its pages, answered with our
// own drawing and text layer: fonts from the font catalog (a CSS family list
// picks sans, serif or monospace faces), text measured and drawn as views
// draw strings, backgrounds, borders and list markers drawn on a cg::Context,
// images and style sheets read from local files beside the page. A remote
// page's style sheets and images are not fetched; its own <style> applies.
// The clicked link of a tap is kept for the document to read.
#pragma once

#include <litehtml/litehtml.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"

namespace ui::web {

class WebPageContainer final : public litehtml::document_container {
public:
    explicit WebPageContainer(std::string baseURL) : baseURL_(std::move(baseURL)) {}

    void setViewportSize(int width, int height) { viewportWidth_ = width; viewportHeight_ = height; }
    const std::string& title() const { return title_; }
    // The link a press and release reached, resolved against the page.
    std::optional<std::string> takeClickedLink();
    // An address of the page resolved against its base; "" when unusable.
    std::string resolve(const std::string& address, const std::string& base = "") const;

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& drawPos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override { title_ = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* baseURL) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override;
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct PageFont {
        ct::FontPtr font;
        unsigned decoration = 0;
    };
    const PageFont* fontOf(litehtml::uint_ptr handle) const;
    // A local file's bytes, at most `limit` of them; nothing for remote or
    // unreadable addresses and for files above the limit.
    std::optional<std::string> readLocal(const std::string& address, std::size_t limit) const;
    const cg::ImagePtr& imageFor(const std::string& src, const char* baseurl);
    // Runs the drawing inside the clips litehtml set.
    void clipped(cg::Context& context, const std::function<void()>& draw) const;

    std::string baseURL_;
    std::string title_;
    int viewportWidth_ = 320;
    int viewportHeight_ = 480;
    std::vector<PageFont> fonts_;
    std::map<std::string, cg::ImagePtr> images_;  // by resolved address; null: not shown
    std::vector<litehtml::position> clips_;
    std::optional<std::string> clickedLink_;
};

}  // namespace ui::web
