// Swaps what shows at one place by fading: the views on their way out fade
// during the first half of the time and those on their way in during the
// second, so that two texts standing at one place never show over each
// other, as a plain cross-fade shows them half way. The new opacities are
// the views' own at once; only the picture follows the time.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/View.h"

class TAVOFadeSwap {
public:
    TAVOFadeSwap() = delete;

    // Each view with the opacity it ends at. The completion follows the
    // last movement.
    using Targets = std::vector<std::pair<ui::ViewPtr, double>>;
    static void fade(double duration, const Targets& targets, std::function<void(bool)> completion = {});
};
