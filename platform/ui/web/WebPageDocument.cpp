#include "platform/ui/web/WebPageDocument.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/web/WebPageContainer.h"
#include "platform/ui/web/WebMarkupDepth.h"
#include "platform/ui/web/WebPageDefaultStyle.h"

namespace ui::web {

namespace {

// A page is never laid out narrower than this, so a zero-width view still
// gives litehtml a sane width.
constexpr int kMinLayoutWidth = 1;

// Deeper pages are refused (see WebMarkupDepth.h); litehtml also lays the
// element tree out recursively, and this keeps that well inside the stack.
constexpr std::size_t kMaxNestingDepth = 256;

litehtml::context& sharedContext() {
    static litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(defaultPageStyle());
        return made;
    }();
    return context;
}

}  // namespace

WebPageDocument::WebPageDocument(const std::string& html, const std::string& baseURL)
    : container_(std::make_unique<WebPageContainer>(baseURL)) {
    if (markupNestingDepth(html, kMaxNestingDepth) > kMaxNestingDepth) return;
    document_ = litehtml::document::createFromUTF8(html.c_str(), container_.get(), &sharedContext());
}

WebPageDocument::~WebPageDocument() {
    // The document calls its container while it is freed (fonts).
    document_.reset();
}

cg::Size WebPageDocument::layout(double width, double viewportHeight) {
    auto* document = document_.get();
    if (!document) return size_ = {};
    const int w = std::max(kMinLayoutWidth, static_cast<int>(std::floor(width)));
    container_->setViewportSize(w, std::max(0, static_cast<int>(viewportHeight)));
    document->media_changed();
    document->render(w);
    size_ = {double(std::max(document->width(), w)), double(std::max(document->height(), 0))};
    return size_;
}

void WebPageDocument::draw(cg::Context& context, const cg::Rect& clip) {
    auto* document = document_.get();
    if (!document) return;
    const litehtml::position area(static_cast<int>(std::floor(clip.origin.x)), static_cast<int>(std::floor(clip.origin.y)),
                                  static_cast<int>(std::ceil(clip.size.width)) + 1,
                                  static_cast<int>(std::ceil(clip.size.height)) + 1);
    document->draw(reinterpret_cast<litehtml::uint_ptr>(&context), 0, 0, &area);
}

std::optional<std::string> WebPageDocument::linkAt(const cg::Point& point) {
    auto* document = document_.get();
    if (!document) return std::nullopt;
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    litehtml::position::vector redraw;
    container_->takeClickedLink();
    document->on_mouse_over(x, y, x, y, redraw);
    document->on_lbutton_down(x, y, x, y, redraw);
    document->on_lbutton_up(x, y, x, y, redraw);
    document->on_mouse_leave(redraw);
    return container_->takeClickedLink();
}

std::string WebPageDocument::title() const { return container_->title(); }

}  // namespace ui::web
