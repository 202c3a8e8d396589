/*
 * Paints only the part of the page document inside both the dirty rect and the current context's
 * clip, and nothing without a context or a document.
 */
#include "platform/ui/web/WebPageView.h"

#include "platform/graphics/GraphicsContextStack.h"

namespace ui::web {

void WebPageView::drawRect(const cg::Rect& rect) {
    auto context = cg::currentContext();
    if (!context || !document_) return;
    const cg::Rect clip = cg::RectIntersection(rect, context->getClipBoundingBox());
    if (cg::RectIsEmpty(clip)) return;
    document_->draw(*context, clip);
}

}  // namespace ui::web
