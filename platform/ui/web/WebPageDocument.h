// One web page laid out by litehtml: parsed from UTF-8 HTML with the address
// it came from (relative links, style sheets and pictures resolve against
// it), laid out to a width, drawn into a y-down context in points, and asked
// which link lies under a point. No scripts run. Malformed markup is read as
// browsers read it (gumbo's HTML parsing); a page nested too deeply to lay
// out safely is refused (isUsable false) and shows nothing. Nothing here
// throws.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Context.h"
#include "platform/graphics/Geometry.h"

namespace litehtml {
class document;
}

namespace ui::web {

class WebPageContainer;

class WebPageDocument {
public:
    WebPageDocument(const std::string& html, const std::string& baseURL);
    ~WebPageDocument();
    WebPageDocument(const WebPageDocument&) = delete;
    WebPageDocument& operator=(const WebPageDocument&) = delete;

    bool isUsable() const { return document_ != nullptr; }
    // Lays the page out for a viewport; the page's size afterwards.
    cg::Size layout(double width, double viewportHeight);
    cg::Size size() const { return size_; }
    // Draws the part of the page inside `clip` with the page's top left at
    // the context's origin.
    void draw(cg::Context& context, const cg::Rect& clip);
    // The address of the link at a point of the page, resolved.
    std::optional<std::string> linkAt(const cg::Point& point);
    // The text of the page's <title>.
    std::string title() const;

private:
    std::unique_ptr<WebPageContainer> container_;
    std::shared_ptr<litehtml::document> document_;
    cg::Size size_;
};

}  // namespace ui::web
