// What the window stack shows, summed up without drawing it: a hash of all
// that the renderer reads from the layers of the shown windows (geometry,
// look, a shape or gradient layer's figures, the contents image and paths,
// the flags that ask for drawing or layout, the animations attached). Two
// equal states draw the same picture, so a window that compares the state it
// drew with the state now draws only when a view or a layer changed,
// whatever made the change: a setter, setNeedsDisplay, or a shape layer's
// public fields written directly, which no setter sees.
//
// Layers, images and paths count by identity. The state keeps weak
// references to those it saw, so one freed and another made at the same
// address is still a change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace cg {

class WindowStackState {
public:
    // Takes the state of the application's shown windows now.
    void take();
    // Whether take() ran and the windows show the same as then.
    bool unchanged() const;

private:
    using Objects = std::vector<std::weak_ptr<const void>>;
    static std::uint64_t hashNow(Objects* seen);

    bool taken_ = false;
    std::uint64_t hash_ = 0;
    Objects seen_;
};

}  // namespace cg
