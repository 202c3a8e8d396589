// The drawn page inside the web view's scroll view: as big as the laid-out
// page, it paints only the part being drawn.
#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/web/WebPageDocument.h"

namespace ui::web {

class WebPageView : public View {
public:
    using View::View;
    static std::shared_ptr<WebPageView> create(const cg::Rect& frame = {}) { return make<WebPageView>(frame); }

    const std::shared_ptr<WebPageDocument>& document() const { return document_; }
    void setDocument(std::shared_ptr<WebPageDocument> document) {
        setProperty(document_, std::move(document), PropertyEffectsDisplay);
    }

    void drawRect(const cg::Rect& rect) override;

private:
    std::shared_ptr<WebPageDocument> document_;
};

}  // namespace ui::web
