// When the desktop window draws its next frame. Drawing is on demand: a
// frame is wanted when a view or a layer of a shown window changed (the
// state last drawn differs from the state now, WindowStackState), when the
// user touched, scrolled or typed, or while an animation is under way in a
// shown window, at the display's pace, and once more when it has ended, to
// show where it came to rest. Timers, posted blocks and answers that change
// nothing on screen ask for nothing, and neither does a pointer passing
// over the window: an idle window rests. An animation whose layer is not in
// a shown window (its screen hidden or gone) asks for nothing either.
#pragma once

#include "platform/render/WindowStackState.h"

namespace cg {

class RedrawSchedule {
public:
    // The user pressed, dragged, scrolled or typed.
    void inputArrived() { inputArrived_ = true; }
    // Whether the window stack must be drawn again.
    bool frameWanted() const;
    // The frame was drawn and shown: what the windows hold now is on screen.
    void frameDrawn();

    // Whether a layer of a shown window is animating.
    static bool animationsRunning();

private:
    WindowStackState drawn_;
    bool inputArrived_ = true;  // the first frame is always drawn
    bool animatingWhenDrawn_ = false;
};

}  // namespace cg
