/*
 * Splits the targets into views fading out and views fading in by comparing each target opacity
 * with the current one, and drops null views and those already at their target. It then runs one
 * animation when only one direction is present, or two half-length ones with the second delayed by
 * half.
 */
#include "widgets/TAVOFadeSwap.h"

#include "platform/ui/ViewAnimation.h"

void TAVOFadeSwap::fade(double duration, const Targets& targets, std::function<void(bool)> completion) {
    Targets out, in;
    for (const auto& [view, alpha] : targets) {
        if (!view) continue;
        if (alpha < view->alpha())
            out.emplace_back(view, alpha);
        else if (alpha > view->alpha())
            in.emplace_back(view, alpha);
    }
    auto apply = [](const Targets& set) {
        return [set] {
            for (const auto& [view, alpha] : set) view->setAlpha(alpha);
        };
    };
    ui::ViewAnimation::Completion done = [completion](bool finished) {
        if (completion) completion(finished);
    };
    // With nothing to change, the empty animation still runs, so the completion is still called.
    if (out.empty() || in.empty()) {
        ui::ViewAnimation::animate(duration, apply(out.empty() ? in : out), done);
        return;
    }
    const double half = duration / 2;
    ui::ViewAnimation::animate(half, 0, 0, apply(out), nullptr);
    ui::ViewAnimation::animate(half, half, 0, apply(in), done);
}
