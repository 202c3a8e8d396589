// When the desktop window draws its next frame. Drawing is on demand: a
// frame is wanted when the user did something, when anything ran on the
// main loop since the last frame (a timer, a posted block, an answer: all
// that can change what the views show), or while an animation is under way
// in a visible window, at the display's pace. An animation whose layer is
// not in a shown window (its screen hidden or gone) asks for nothing, and
// once the last animation ended the window rests.
#pragma once

#include <cstdint>

namespace cg {

class RedrawSchedule {
public:
    RedrawSchedule();

    // The user pressed, moved, scrolled or typed, or the desktop asked for
    // the window to be shown again.
    void inputArrived() { inputArrived_ = true; }
    // Main-loop turns the caller ran itself (the window's own pump), which
    // change nothing on screen.
    void ownTurnsRan(std::uint64_t turns) { workSeen_ += turns; }
    // Whether the window stack must be drawn again.
    bool frameWanted() const;
    // The frame was drawn: what happened so far is on screen.
    void frameDrawn();

    // Whether a layer of a shown window is animating.
    static bool animationsRunning();

private:
    std::uint64_t workSeen_ = 0;
    bool inputArrived_ = true;  // the first frame is always drawn
};

}  // namespace cg
