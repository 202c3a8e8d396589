#include "platform/render/RedrawSchedule.h"

#include "platform/foundation/MainLoopWork.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayerPresentation.h"
#include "platform/ui/Window.h"

namespace cg {

RedrawSchedule::RedrawSchedule() : workSeen_(ns::mainLoopWorkCount()) {}

bool RedrawSchedule::frameWanted() const {
    if (inputArrived_) return true;
    if (ns::mainLoopWorkCount() > workSeen_) return true;
    return animationsRunning();
}

void RedrawSchedule::frameDrawn() {
    inputArrived_ = false;
    workSeen_ = ns::mainLoopWorkCount();
}

bool RedrawSchedule::animationsRunning() {
    auto app = ui::Application::existing();
    if (!app) return false;
    for (const auto& w : app->windows())
        if (w && !w->isHidden() && ca::LayerPresentation::isAnimating(w->layer())) return true;
    return false;
}

}  // namespace cg
