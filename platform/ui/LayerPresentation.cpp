/*
 * Computes what a layer tree's animations show at a given media time and writes it into the
 * layers' model properties for the moment. apply walks the tree: each layer, then its mask, then
 * its sublayers. For every animation, collect turns the time into a cycle fraction, eases it with
 * curve, and resolves basic, keyframe and group animations into key path and value pairs. setValue
 * writes each pair and records a closure that restores the old value. The returned undo runs those
 * closures, and isAnimating walks the same tree.
 */
#include "platform/ui/LayerPresentation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/graphics/Path.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/ShapeLayer.h"

namespace ca {

namespace {

using PathPtr = std::shared_ptr<const cg::Path>;

// Examples at 0.5: EaseIn gives 0.25, EaseOut gives 0.75 and EaseInEaseOut gives 0.5. At 0.25,
// EaseInEaseOut gives 0.0625 x 2.5 = 0.15625.
double curve(TimingFunction f, double x) {
    switch (f) {
        // An animation without a curve of its own paces evenly.
        case TimingFunction::Default:
        case TimingFunction::Linear:
            return x;
        case TimingFunction::EaseIn:
            return x * x;
        case TimingFunction::EaseOut:
            return 1 - (1 - x) * (1 - x);
        case TimingFunction::EaseInEaseOut:
            return x * x * (3 - 2 * x);
    }
    return x;
}

// How far (0 .. 1, before the curve) the animation is into its current
// cycle `t` seconds after it began; nullopt when it shows nothing.
std::optional<double> cycleFraction(const Animation& a, double t, double duration) {
    // A duration that is not positive, NaN included, shows nothing.
    if (!(duration > 0)) return std::nullopt;
    // local is the animation's own clock. The before-start test below uses t, while the end test
    // uses local.
    const double local = t * a.speed + a.timeOffset;
    const double cycle = duration * (a.autoreverses ? 2 : 1);
    double active = std::numeric_limits<double>::infinity();
    // The active span is endless when the animation repeats forever. Otherwise it is the repeat
    // duration if one is set, else whole cycles with at least one: duration 1, autoreversing, with
    // repeatCount 3 is active for 2 x 3 = 6 seconds.
    if (!a.repeatsForever()) active = a.repeatDuration > 0 ? a.repeatDuration : cycle * std::max(a.repeatCount, 1.0);

    double phase;
    if (t < 0) {
        if (a.fillMode != FillMode::Backwards && a.fillMode != FillMode::Both) return std::nullopt;
        phase = 0;
    } else if (local >= active) {
        if (a.fillMode != FillMode::Forwards && a.fillMode != FillMode::Both) return std::nullopt;
        // A forwards fill holds where the last cycle ended. An exact multiple makes fmod return 0,
        // which is turned into a whole cycle so the end is held rather than the start. With
        // duration 1 and no autoreverse the phase is 1 and the fraction 1; with autoreverse the
        // cycle is 2, the phase 2, and the fraction (2 - 2) / 1 = 0, back at the start.
        phase = std::fmod(active, cycle);
        if (phase == 0) phase = cycle;
    } else {
        phase = std::fmod(std::max(local, 0.0), cycle);
    }
    // On the way back of an autoreversing cycle the fraction runs down: duration 1 at phase 1.5
    // gives (2 - 1.5) / 1 = 0.5.
    double x = (a.autoreverses && phase > duration) ? (cycle - phase) / duration : phase / duration;
    return std::clamp(x, 0.0, 1.0);
}

double mix(double a, double b, double f) { return a + (b - a) * f; }
cg::Point mix(cg::Point a, cg::Point b, double f) { return {mix(a.x, b.x, f), mix(a.y, b.y, f)}; }
ui::Color mix(const ui::Color& a, const ui::Color& b, double f) {
    return ui::Color::rgba(mix(a.red(), b.red(), f), mix(a.green(), b.green(), f), mix(a.blue(), b.blue(), f),
                           mix(a.alpha(), b.alpha(), f));
}
cg::AffineTransform mix(const cg::AffineTransform& a, const cg::AffineTransform& b, double f) {
    return {mix(a.a, b.a, f), mix(a.b, b.b, f), mix(a.c, b.c, f), mix(a.d, b.d, f), mix(a.tx, b.tx, f), mix(a.ty, b.ty, f)};
}

// Two paths can be mixed only when they have the same number of elements and each pair of elements
// has the same type.
bool sameShape(const cg::Path& a, const cg::Path& b) {
    if (a.elements().size() != b.elements().size()) return false;
    for (std::size_t i = 0; i < a.elements().size(); ++i)
        if (a.elements()[i].type != b.elements()[i].type) return false;
    return true;
}

// A path between two of the same shape. Each arc is laid again with its
// mixed centre, radius and angles; the move or line that leads to an arc's
// start comes with the arc (the path adds it itself).
PathPtr mixPaths(const cg::Path& a, const cg::Path& b, double f) {
    auto out = std::make_shared<cg::Path>();
    const auto& ea = a.elements();
    const auto& eb = b.elements();
    for (std::size_t i = 0; i < ea.size(); ++i) {
        const auto& x = ea[i];
        const auto& y = eb[i];
        const bool leadsToArc = i + 1 < ea.size() && ea[i + 1].type == cg::PathElementType::AddArc;
        switch (x.type) {
            case cg::PathElementType::MoveToPoint:
                if (!leadsToArc) out->moveToPoint(mix(x.points[0], y.points[0], f));
                break;
            case cg::PathElementType::AddLineToPoint:
                if (!leadsToArc) out->addLineToPoint(mix(x.points[0], y.points[0], f));
                break;
            case cg::PathElementType::AddQuadCurveToPoint:
                out->addQuadCurveToPoint(mix(x.points[0], y.points[0], f), mix(x.points[1], y.points[1], f));
                break;
            case cg::PathElementType::AddCurveToPoint:
                out->addCurveToPoint(mix(x.points[0], y.points[0], f), mix(x.points[1], y.points[1], f),
                                     mix(x.points[2], y.points[2], f));
                break;
            case cg::PathElementType::CloseSubpath:
                out->closeSubpath();
                break;
            case cg::PathElementType::AddArc: {
                auto m = mix(x.arc.transform, y.arc.transform, f);
                // The arc's direction is taken from the first path alone.
                out->addArc(mix(x.arc.center, y.arc.center, f), mix(x.arc.radius, y.arc.radius, f),
                            mix(x.arc.startAngle, y.arc.startAngle, f), mix(x.arc.endAngle, y.arc.endAngle, f),
                            x.arc.clockwise, &m);
                break;
            }
        }
    }
    return out;
}

// Between two values of one kind; values that cannot be mixed step halfway.
AnimationValue mixValues(const AnimationValue& a, const AnimationValue& b, double f) {
    // Only values of the same alternative are mixed. A colour list of another length, a null path
    // or paths of different shapes fall through to the step at the end. Example: at f 0.3 the step
    // gives a, and at 0.5 it gives b.
    if (a.index() == b.index()) {
        if (auto* x = std::get_if<double>(&a)) return mix(*x, std::get<double>(b), f);
        if (auto* x = std::get_if<cg::Point>(&a)) return mix(*x, std::get<cg::Point>(b), f);
        if (auto* x = std::get_if<cg::Size>(&a)) {
            const auto& y = std::get<cg::Size>(b);
            return cg::Size{mix(x->width, y.width, f), mix(x->height, y.height, f)};
        }
        if (auto* x = std::get_if<cg::Rect>(&a)) {
            const auto& y = std::get<cg::Rect>(b);
            return cg::RectMake(mix(x->origin.x, y.origin.x, f), mix(x->origin.y, y.origin.y, f),
                                mix(x->size.width, y.size.width, f), mix(x->size.height, y.size.height, f));
        }
        if (auto* x = std::get_if<ui::Color>(&a)) return mix(*x, std::get<ui::Color>(b), f);
        if (auto* x = std::get_if<Transform3D>(&a)) {
            const auto& y = std::get<Transform3D>(b);
            Transform3D t;
            // The transform is mixed entry by entry over its sixteen doubles, read in order from
            // m11.
            const double* p = &x->m11;
            const double* q = &y.m11;
            double* r = &t.m11;
            for (int i = 0; i < 16; ++i) r[i] = mix(p[i], q[i], f);
            return t;
        }
        if (auto* x = std::get_if<ColorList>(&a)) {
            const auto& y = std::get<ColorList>(b);
            if (x->size() == y.size()) {
                ColorList out;
                for (std::size_t i = 0; i < x->size(); ++i) out.push_back(mix((*x)[i], y[i], f));
                return out;
            }
        }
        if (auto* x = std::get_if<PathPtr>(&a)) {
            const auto& y = std::get<PathPtr>(b);
            if (*x && y && sameShape(**x, *y)) return mixPaths(**x, *y, f);
        }
    }
    return f < 0.5 ? a : b;
}

// Only numbers and points add up. For any other kind the by value is ignored and a comes back
// unchanged.
AnimationValue sumValues(const AnimationValue& a, const AnimationValue& by) {
    if (auto* x = std::get_if<double>(&a))
        if (auto* y = std::get_if<double>(&by)) return *x + *y;
    if (auto* x = std::get_if<cg::Point>(&a))
        if (auto* y = std::get_if<cg::Point>(&by)) return cg::Point{x->x + y->x, x->y + y->y};
    return a;
}

// The layer's model value of a key path (nothing for one it lacks).
AnimationValue modelValue(const Layer& layer, const std::string& keyPath) {
    const auto* shape = dynamic_cast<const ShapeLayer*>(&layer);
    const auto* gradient = dynamic_cast<const GradientLayer*>(&layer);
    if (keyPath == "opacity") return layer.opacity();
    if (keyPath == "position") return layer.position();
    if (keyPath == "position.x") return layer.position().x;
    if (keyPath == "position.y") return layer.position().y;
    if (keyPath == "bounds") return layer.bounds();
    if (keyPath == "transform") return layer.transform();
    // The transform's sub-paths start from identity values, 1 for scale and 0 for rotation, not
    // from the model's transform.
    if (keyPath == "transform.scale") return 1.0;
    if (keyPath == "transform.rotation.z") return 0.0;
    // An unset colour or path yields the empty value, so an animation that relies on the model for
    // it produces nothing.
    if (keyPath == "backgroundColor" && layer.backgroundColor()) return *layer.backgroundColor();
    if (shape) {
        if (keyPath == "path" && shape->path) return shape->path;
        if (keyPath == "fillColor" && shape->fillColor) return *shape->fillColor;
        if (keyPath == "strokeColor" && shape->strokeColor) return *shape->strokeColor;
        if (keyPath == "strokeStart") return shape->strokeStart;
        if (keyPath == "strokeEnd") return shape->strokeEnd;
        if (keyPath == "lineWidth") return shape->lineWidth;
    }
    if (gradient && keyPath == "colors") return gradient->colors;
    return {};
}

std::optional<AnimationValue> keyframeValue(const KeyframeAnimation& a, double x) {
    const auto& values = a.values;
    if (values.empty()) return std::nullopt;
    if (values.size() == 1) return values.front();
    std::vector<double> times = a.keyTimes;
    if (times.size() != values.size()) {
        times.clear();
        // Key times that do not match the values in count are replaced by even spacing, so three
        // values get 0, 0.5 and 1.
        for (std::size_t i = 0; i < values.size(); ++i) times.push_back(double(i) / double(values.size() - 1));
    }
    if (x <= times.front()) return values.front();
    for (std::size_t i = 1; i < values.size(); ++i) {
        // The segment is the first whose end time reaches x. With times 0, 0.5 and 1 and x at 0.75
        // it is the second, at f = (0.75 - 0.5) / 0.5 = 0.5. A zero-length segment gives f 1.
        if (x <= times[i]) {
            double span = times[i] - times[i - 1];
            double f = span > 0 ? (x - times[i - 1]) / span : 1;
            // Discrete mode holds the segment's earlier value for the whole segment.
            if (a.calculationMode == "discrete") return values[i - 1];
            return mixValues(values[i - 1], values[i], f);
        }
    }
    return values.back();
}

void collect(const Animation& a, double t, double inheritedDuration, const Layer* layer,
             std::vector<LayerPresentation::KeyedValue>& out) {
    // A duration of 0 or less falls back to the enclosing group's, then to the class default.
    const double duration = a.duration > 0 ? a.duration : (inheritedDuration > 0 ? inheritedDuration : Animation::kDefaultDuration);
    auto fraction = cycleFraction(a, t, duration);
    if (!fraction) return;
    const double x = curve(a.timingFunction, *fraction);

    if (const auto* group = dynamic_cast<const AnimationGroup*>(&a)) {
        // Members run on the group's own time, from their begin offsets.
        const double groupTime = *fraction * duration;
        for (const auto& member : group->animations)
            if (member) collect(*member, groupTime - member->beginTime, duration, layer, out);
        return;
    }
    if (const auto* basic = dynamic_cast<const BasicAnimation*>(&a)) {
        AnimationValue model = layer ? modelValue(*layer, basic->keyPath) : AnimationValue{};
        AnimationValue from = basic->fromValue, to = basic->toValue;
        // Missing ends are filled from the model and the by value. Only by gives model to model +
        // by, so opacity 1 with by -0.5 runs from 1 to 0.5. No to gives from + by, or the model.
        // No from starts at the model.
        if (!hasValue(from) && !hasValue(to) && hasValue(basic->byValue)) {
            from = model;
            to = sumValues(model, basic->byValue);
        } else if (!hasValue(to)) {
            to = hasValue(basic->byValue) ? sumValues(from, basic->byValue) : model;
        } else if (!hasValue(from)) {
            from = model;
        }
        // Without a layer, or with a key path the layer has no value for, an incomplete pair adds
        // nothing.
        if (!hasValue(from) || !hasValue(to)) return;
        out.emplace_back(basic->keyPath, mixValues(from, to, x));
        return;
    }
    if (const auto* keyframes = dynamic_cast<const KeyframeAnimation*>(&a)) {
        if (auto v = keyframeValue(*keyframes, x)) out.emplace_back(keyframes->keyPath, *v);
    }
}

// Writes one value into the layer's model, remembering the old one.
void setValue(Layer& layer, const std::string& keyPath, const AnimationValue& v, std::vector<LayerPresentation::Undo>& undo,
              std::optional<double>& scale, std::optional<double>& rotation) {
    // Each branch records the old value before writing. A value of the wrong kind for its key
    // path, or an unknown key path, is skipped without a record.
    auto* shape = dynamic_cast<ShapeLayer*>(&layer);
    auto* gradient = dynamic_cast<GradientLayer*>(&layer);
    const double* number = std::get_if<double>(&v);
    const auto* color = std::get_if<ui::Color>(&v);
    if (keyPath == "opacity" && number) {
        // The closures refer to the layer directly. applyTree keeps every visited layer in kept
        // until the undo has run, so these references stay valid.
        undo.push_back([&layer, old = layer.opacity()] { layer.setOpacity(old); });
        layer.setOpacity(*number);
    } else if (keyPath == "position" && std::holds_alternative<cg::Point>(v)) {
        undo.push_back([&layer, old = layer.position()] { layer.setPosition(old); });
        layer.setPosition(std::get<cg::Point>(v));
    } else if ((keyPath == "position.x" || keyPath == "position.y") && number) {
        undo.push_back([&layer, old = layer.position()] { layer.setPosition(old); });
        auto p = layer.position();
        (keyPath == "position.x" ? p.x : p.y) = *number;
        layer.setPosition(p);
    } else if (keyPath == "bounds" && std::holds_alternative<cg::Rect>(v)) {
        undo.push_back([&layer, old = layer.bounds()] { layer.setBounds(old); });
        layer.setBounds(std::get<cg::Rect>(v));
    } else if (keyPath == "transform" && std::holds_alternative<Transform3D>(v)) {
        undo.push_back([&layer, old = layer.transform()] { layer.setTransform(old); });
        layer.setTransform(std::get<Transform3D>(v));
    } else if (keyPath == "transform.scale" && number) {
        // Scale and rotation are only gathered here. applyTree writes them together once all of a
        // layer's animations have been collected.
        scale = *number;
    } else if (keyPath == "transform.rotation.z" && number) {
        rotation = *number;
    } else if (keyPath == "backgroundColor" && color) {
        undo.push_back([&layer, old = layer.backgroundColor()] { layer.setBackgroundColor(old); });
        layer.setBackgroundColor(*color);
    } else if (shape && keyPath == "path" && std::holds_alternative<PathPtr>(v)) {
        undo.push_back([shape, old = shape->path] { shape->path = old; });
        shape->path = std::get<PathPtr>(v);
    } else if (shape && keyPath == "fillColor" && color) {
        undo.push_back([shape, old = shape->fillColor] { shape->fillColor = old; });
        shape->fillColor = *color;
    } else if (shape && keyPath == "strokeColor" && color) {
        undo.push_back([shape, old = shape->strokeColor] { shape->strokeColor = old; });
        shape->strokeColor = *color;
    } else if (shape && number && (keyPath == "strokeStart" || keyPath == "strokeEnd" || keyPath == "lineWidth")) {
        double& field = keyPath == "strokeStart" ? shape->strokeStart : keyPath == "strokeEnd" ? shape->strokeEnd : shape->lineWidth;
        // The reference to the chosen field is captured, so undo writes back to that same one of
        // the three.
        undo.push_back([&field, old = field] { field = old; });
        field = *number;
    } else if (gradient && keyPath == "colors" && std::holds_alternative<ColorList>(v)) {
        undo.push_back([gradient, old = gradient->colors] { gradient->colors = old; });
        gradient->colors = std::get<ColorList>(v);
    }
}

void applyTree(const LayerPtr& layer, double mediaTime, std::vector<LayerPresentation::Undo>& undo,
               std::vector<LayerPtr>& kept) {
    if (!layer) return;
    kept.push_back(layer);
    std::optional<double> scale, rotation;
    for (const auto& key : layer->animationKeys()) {
        auto animation = layer->animationForKey(key);
        if (!animation) continue;
        std::vector<LayerPresentation::KeyedValue> values;
        // Each animation's clock starts at the layer's begin time for its key. An inherited
        // duration of 0 means there is no enclosing group.
        collect(*animation, mediaTime - layer->beginTimeOfAnimation(key), 0, layer.get(), values);
        for (const auto& [path, value] : values) setValue(*layer, path, value, undo, scale, rotation);
    }
    if (scale || rotation) {
        // The animated scale and turn replace those of the model; its
        // translation stays.
        const Transform3D old = layer->transform();
        undo.push_back([l = layer.get(), old] { l->setTransform(old); });
        // Scale 2 with no rotation gives scale(2, 2, 1) times the identity turn. m41 to m43, the
        // model's translation, are then copied in.
        Transform3D t = Transform3DConcat(Transform3DMakeScale(scale.value_or(1), scale.value_or(1), 1),
                                          Transform3DMakeRotation(rotation.value_or(0), 0, 0, 1));
        t.m41 = old.m41;
        t.m42 = old.m42;
        t.m43 = old.m43;
        layer->setTransform(t);
    }
    // The mask is presented too, before the sublayers.
    applyTree(layer->mask(), mediaTime, undo, kept);
    for (const auto& sub : layer->sublayers()) applyTree(sub, mediaTime, undo, kept);
}

}  // namespace

std::vector<LayerPresentation::KeyedValue> LayerPresentation::valuesAt(const Animation& animation, double localTime,
                                                                        const Layer* layer) {
    // Without a layer there is no model value, so an animation lacking its from or to value gives
    // nothing here.
    std::vector<KeyedValue> out;
    collect(animation, localTime, 0, layer, out);
    return out;
}

namespace {

// Whether an animation of the layer itself is still under way at `now`:
// endless, or not yet at its end.
bool hasRunningAnimations(const Layer& layer, double now) {
    for (const auto& key : layer.animationKeys()) {
        auto animation = layer.animationForKey(key);
        if (!animation) continue;
        if (animation->repeatsForever()) return true;
        // An animation counts until its begin time plus its active duration. A fill that holds it
        // afterwards does not count.
        if (now < layer.beginTimeOfAnimation(key) + animation->activeDuration())
            return true;
    }
    return false;
}

bool isAnimatingAt(const LayerPtr& root, double now) {
    if (!root || root->isHidden()) return false;
    // A layer's own animations are checked before its opacity, so a fade down to nothing still
    // counts as moving.
    if (hasRunningAnimations(*root, now)) return true;
    // A see-through layer (not fading itself) shows nothing of what moves below it.
    if (root->opacity() <= 0.001) return false;
    // The mask, then every sublayer, is searched depth first, and any running one answers true.
    if (isAnimatingAt(root->mask(), now)) return true;
    const auto& sublayers = root->sublayers();
    return std::any_of(sublayers.begin(), sublayers.end(), [now](const LayerPtr& l) { return isAnimatingAt(l, now); });
}

}  // namespace

bool LayerPresentation::isAnimating(const LayerPtr& root) {
    return isAnimatingAt(root, currentMediaTime());
}

LayerPresentation::Undo LayerPresentation::apply(const LayerPtr& root, double mediaTime) {
    auto undo = std::make_shared<std::vector<Undo>>();
    // Both vectors are shared so the returned closure owns them. kept holds every visited layer
    // alive for the references in the undo closures.
    auto kept = std::make_shared<std::vector<LayerPtr>>();
    applyTree(root, mediaTime, *undo, *kept);
    return [undo, kept] {
        // Newest first, so a property written twice ends at its model value.
        for (auto it = undo->rbegin(); it != undo->rend(); ++it) (*it)();
        // Clearing both vectors makes a second call do nothing and releases the held layers.
        undo->clear();
        kept->clear();
    };
}

}  // namespace ca
