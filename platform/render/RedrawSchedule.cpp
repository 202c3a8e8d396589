/*
 * Wants a frame on pending input, on an animation running now or at the last frame, or when the
 * stack's hash differs from the one last drawn.
 */
#include "platform/render/RedrawSchedule.h"

#include "platform/ui/Application.h"
#include "platform/ui/LayerPresentation.h"
#include "platform/ui/Window.h"

namespace cg {

bool RedrawSchedule::frameWanted() const {
    if (inputArrived_ || animatingWhenDrawn_ || animationsRunning()) return true;
    return !drawn_.unchanged();
}

void RedrawSchedule::frameDrawn() {
    inputArrived_ = false;
    // Keeps the frame after an animation ends wanted, to show where it came to rest.
    animatingWhenDrawn_ = animationsRunning();
    drawn_.take();
}

bool RedrawSchedule::animationsRunning() {
    auto app = ui::Application::existing();
    if (!app) return false;
    for (const auto& w : app->windows())
        if (w && !w->isHidden() && ca::LayerPresentation::isAnimating(w->layer())) return true;
    return false;
}

}  // namespace cg
