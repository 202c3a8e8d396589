/*
 * Fingerprints what the layer renderer reads from the shown windows into one 64-bit hash, so
 * unchanged frames can be skipped. take() hashes the screen's size and scale and each visible
 * window's layer tree, in the renderer's walk, and keeps weak references to each object counted by
 * address. unchanged() then compares a fresh hash with the stored one, and fails early if any of
 * those objects died.
 */
#include "platform/render/WindowStackState.h"

#include <bit>
#include <string_view>

#include "platform/ui/Application.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Window.h"

namespace cg {

namespace {

// Mixes values into one 64-bit figure; objects count by address, and the
// caller's list (when given) keeps a weak reference to each.
class Mix {
public:
    explicit Mix(std::vector<std::weak_ptr<const void>>* seen) : seen_(seen) {}

    void add(std::uint64_t v) {
        // Each value is xored in, multiplied by a fixed constant and its high bits folded down by
        // a shift, so each step depends on all the values before it.
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
    void add(bool v) { add(std::uint64_t(v ? 1 : 2)); }
    void add(std::string_view s) {
        // The length goes in first to keep consecutive strings apart: "ab" then "c" feeds a
        // different run of values than "a" then "bc".
        add(std::uint64_t(s.size()));
        for (unsigned char c : s) add(std::uint64_t(c));
    }
    void add(const Point& p) { add(p.x), add(p.y); }
    void add(const Size& s) { add(s.width), add(s.height); }
    void add(const Rect& r) { add(r.origin), add(r.size); }
    template <class T>
    void add(const std::shared_ptr<T>& object) {
        // Only the address counts, so a different object, even with equal contents, changes the
        // hash; a null pointer adds zero.
        add(std::uint64_t(reinterpret_cast<std::uintptr_t>(object.get())));
        // A freed object's address may be reused by a new one, so unchanged() treats any expired
        // reference as a change.
        if (object && seen_) seen_->push_back(std::weak_ptr<const void>(object));
    }
    void add(const ui::OptionalColor& c) {
        add(c.has_value());
        if (!c) return;
        add(c->red()), add(c->green()), add(c->blue()), add(c->alpha());
        add(c->pattern());
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
    std::vector<std::weak_ptr<const void>>* seen_;
};

void addShape(Mix& mix, const ca::ShapeLayer& shape) {
    mix.add(shape.path);
    mix.add(shape.fillColor), mix.add(shape.strokeColor);
    mix.add(shape.lineWidth), mix.add(shape.strokeStart), mix.add(shape.strokeEnd);
    mix.add(shape.lineCap), mix.add(shape.lineJoin), mix.add(shape.fillRule);
    // The count goes in before the entries, so that lists of different lengths cannot feed the
    // same run of values.
    mix.add(std::uint64_t(shape.lineDashPattern.size()));
    for (double d : shape.lineDashPattern) mix.add(d);
    mix.add(shape.lineDashPhase);
}

void addGradient(Mix& mix, const ca::GradientLayer& gradient) {
    mix.add(std::uint64_t(gradient.colors.size()));
    for (const auto& c : gradient.colors) mix.add(ui::OptionalColor(c));
    mix.add(std::uint64_t(gradient.locations.size()));
    for (double l : gradient.locations) mix.add(l);
    mix.add(gradient.startPoint), mix.add(gradient.endPoint), mix.add(gradient.type);
}

// What LayerRenderer::renderLayer reads, in the same walk: a hidden or
// transparent layer is skipped with all below it.
void addLayer(Mix& mix, const ca::LayerPtr& layer) {
    mix.add(layer);
    mix.add(layer->isHidden()), mix.add(layer->opacity());
    // This mirrors renderLayer's skip: changes beneath a hidden or near-transparent layer ask for
    // no frame until that layer shows.
    if (layer->isHidden() || layer->opacity() <= 0.001) return;
    mix.add(layer->bounds()), mix.add(layer->position()), mix.add(layer->anchorPoint()), mix.add(layer->zPosition());
    const auto& t = layer->transform();
    // All sixteen entries count, including those outside the affine part that the renderer draws
    // with.
    for (double m : {t.m11, t.m12, t.m13, t.m14, t.m21, t.m22, t.m23, t.m24, t.m31, t.m32, t.m33, t.m34, t.m41, t.m42,
                     t.m43, t.m44})
        mix.add(m);
    mix.add(layer->masksToBounds()), mix.add(layer->cornerRadius());
    mix.add(layer->borderWidth()), mix.add(layer->borderColor()), mix.add(layer->backgroundColor());
    mix.add(layer->shadowColor()), mix.add(layer->shadowOpacity()), mix.add(layer->shadowOffset());
    mix.add(layer->shadowRadius()), mix.add(layer->shadowPath());
    mix.add(layer->contents()), mix.add(layer->contentsGravity()), mix.add(layer->contentsScale());
    // A view draws itself through its layer's delegate; it asks for that by
    // setNeedsDisplay, and for its subviews' placing by setNeedsLayout.
    mix.add(layer->delegate());
    // Pending display or layout counts, so setNeedsDisplay or setNeedsLayout alone asks for a
    // frame.
    mix.add(layer->needsDisplay()), mix.add(layer->needsLayout());
    for (const auto& key : layer->animationKeys()) mix.add(key);
    if (const auto* shape = dynamic_cast<const ca::ShapeLayer*>(layer.get())) addShape(mix, *shape);
    if (const auto* gradient = dynamic_cast<const ca::GradientLayer*>(layer.get())) addGradient(mix, *gradient);
    mix.add(std::uint64_t(layer->sublayers().size()));
    for (const auto& sub : layer->sublayers()) addLayer(mix, sub);
    mix.add(layer->mask() != nullptr);
    if (layer->mask()) addLayer(mix, layer->mask());
}

}  // namespace

std::uint64_t WindowStackState::hashNow(Objects* seen) {
    Mix mix(seen);
    auto screen = ui::Screen::mainScreen();
    // The screen's size and scale come first, so rotating or rescaling asks for a frame even with
    // an unchanged layer tree.
    mix.add(screen->bounds().size), mix.add(screen->scale());
    auto app = ui::Application::existing();
    if (!app) return mix.value();
    for (const auto& w : app->windows()) {
        // A null entry still adds address zero, which keeps the windows' positions in the list
        // apart.
        mix.add(w);
        if (!w) continue;
        mix.add(w->isHidden());
        if (!w->isHidden()) addLayer(mix, w->layer());
    }
    return mix.value();
}

void WindowStackState::take() {
    // The old references are dropped before the walk, so the list holds only objects of the new
    // state.
    seen_.clear();
    hash_ = hashNow(&seen_);
    taken_ = true;
}

bool WindowStackState::unchanged() const {
    // Before the first take() nothing has been drawn, so a frame is wanted.
    if (!taken_) return false;
    for (const auto& object : seen_)
        if (object.expired()) return false;
    return hashNow(nullptr) == hash_;
}

}  // namespace cg
