/*
 * Keeps a title, title colour, shadow colour, image and background image per control state and
 * shows the current state's values in a lazily created label and image views. Every setter and
 * every state change goes through refresh, which creates any subview the current state needs,
 * pushes the state's values into the subviews, fades pictures while disabled and asks for layout.
 * layoutSubviews then places the subviews using the content, image and title rect methods, and
 * sizeThatFits measures the same pieces. Lookups for a state fall back to the selected state and
 * then to the normal state.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Appearance.h"

namespace ui {

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    auto b = make<Button>();
    b->type_ = type;
    Appearance::BuiltInDefaults defaults;
    // Only non-Custom types get this normal-state title colour here; a Custom button gets no title
    // colour from this method.
    if (type != ButtonType::Custom) b->setTitleColor(Color::rgba(0, 0.478, 1), ControlStateNormal);
    return b;
}

void Button::initWithFrame(const cg::Rect& frame) {
    Control::initWithFrame(frame);
    Appearance::BuiltInDefaults defaults;
    setTitleColor(Color::whiteColor(), ControlStateNormal);
}

template <class T>
T Button::lookup(const std::map<unsigned, T>& table, unsigned state, const T& none) {
    auto it = table.find(state);
    // A stored but empty value (nullopt, null pointer) counts as unset. This matters because the
    // setters' operator[] inserts entries, and storing an empty value clears a state. For example,
    // with only a normal title, Highlighted|Selected finds nothing at its own key or at Selected
    // and returns the normal title.
    if (it != table.end() && it->second) return it->second;
    // Highlighted and selected together fall back to selected, then normal.
    if (state & ControlStateSelected) {
        auto sel = table.find(ControlStateSelected);
        if (sel != table.end() && sel->second) return sel->second;
    }
    auto normal = table.find(ControlStateNormal);
    if (normal != table.end() && normal->second) return normal->second;
    return none;
}

void Button::setTitle(const std::optional<std::string>& title, unsigned state) {
    // refresh runs only when setProperty returns true.
    if (setProperty(titles_[state], title, PropertyEffectsLayout)) refresh();
}
std::optional<std::string> Button::titleForState(unsigned state) const {
    return lookup(titles_, state, std::optional<std::string>{});
}
void Button::setTitleColor(const OptionalColor& color, unsigned state) {
    if (setProperty(titleColors_[state], color, PropertyEffectsDisplay, statePropertyName("titleColor", state)))
        refresh();
}
OptionalColor Button::titleColorForState(unsigned state) const { return lookup(titleColors_, state, OptionalColor{}); }
void Button::setTitleShadowColor(const OptionalColor& color, unsigned state) {
    if (setProperty(shadowColors_[state], color, PropertyEffectsDisplay,
                    statePropertyName("titleShadowColor", state)))
        refresh();
}
OptionalColor Button::titleShadowColorForState(unsigned state) const {
    return lookup(shadowColors_, state, OptionalColor{});
}
void Button::setImage(const ImagePtr& image, unsigned state) {
    if (setProperty(images_[state], image, PropertyEffectsLayout, statePropertyName("image", state))) refresh();
}
ImagePtr Button::imageForState(unsigned state) const { return lookup(images_, state, ImagePtr{}); }
void Button::setBackgroundImage(const ImagePtr& image, unsigned state) {
    if (setProperty(backgrounds_[state], image, PropertyEffectsLayout, statePropertyName("backgroundImage", state)))
        refresh();
}
ImagePtr Button::backgroundImageForState(unsigned state) const { return lookup(backgrounds_, state, ImagePtr{}); }

const LabelPtr& Button::titleLabel() {
    if (!titleLabel_) {
        // titleLabel_ is assigned before refresh runs, so the refresh below cannot reenter this
        // branch. When refresh itself called this method, it continues with the new label.
        titleLabel_ = Label::create();
        {
            // The braces end the defaults object's scope before alignment and line-break mode are
            // set, so it spans only the font.
            Appearance::BuiltInDefaults defaults;
            titleLabel_->setFont(Font::systemFontOfSize(15));
        }
        titleLabel_->setTextAlignment(TextAlignment::Center);
        titleLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
        addSubview(titleLabel_);
        refresh();
    }
    return titleLabel_;
}

const ImageViewPtr& Button::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        imageView_->setContentMode(ContentMode::Center);
        addSubview(imageView_);
        refresh();
    }
    return imageView_;
}

const ImageViewPtr& Button::backgroundImageView() {
    if (!backgroundView_) {
        backgroundView_ = ImageView::create(bounds());
        // Index 0 puts the background behind the title label and image view.
        insertSubviewAtIndex(backgroundView_, 0);
        refresh();
    }
    return backgroundView_;
}

void Button::setContentEdgeInsets(const cg::EdgeInsets& i) { setProperty(contentInsets_, i, PropertyEffectsLayout); }
void Button::setTitleEdgeInsets(const cg::EdgeInsets& i) { setProperty(titleInsets_, i, PropertyEffectsLayout); }
void Button::setImageEdgeInsets(const cg::EdgeInsets& i) { setProperty(imageInsets_, i, PropertyEffectsLayout); }

void Button::stateDidChange() { refresh(); }

void Button::refresh() {
    unsigned s = state();
    // Subviews are created only when the current state has content for them, and they are never
    // removed afterwards.
    if (titleForState(s) && !titleLabel_) titleLabel();
    if (imageForState(s) && !imageView_) imageView();
    if (backgroundImageForState(s) && !backgroundView_) backgroundImageView();
    if (titleLabel_) {
        titleLabel_->setText(currentTitle());
        // With no colour for the state or its fallbacks, the label keeps whatever text colour it
        // had before.
        if (auto c = currentTitleColor()) titleLabel_->setTextColor(*c);
        titleLabel_->setShadowColor(titleShadowColorForState(s));
    }
    if (imageView_) imageView_->setImage(currentImage());
    if (backgroundView_) backgroundView_->setImage(currentBackgroundImage());
    // A disabled button without pictures of its own for that state shows
    // its others faded, so that it does not look enabled.
    const bool disabled = (s & ControlStateDisabled) != 0;
    const auto fade = [&](const std::map<unsigned, ImagePtr>& table) {
        const auto own = table.find(ControlStateDisabled);
        // An own entry is only the exact ControlStateDisabled key. A combined key such as
        // Disabled|Selected does not count, so such a state still fades to 0.45.
        return disabled && adjustsImageWhenDisabled && (own == table.end() || !own->second) ? kDisabledImageAlpha : 1.0;
    };
    if (imageView_) imageView_->setAlpha(fade(images_));
    if (backgroundView_) backgroundView_->setAlpha(fade(backgrounds_));
    setNeedsLayout();
}

cg::Size Button::titleSize() const {
    // Without a label or with empty text the title takes no room in layout or sizing.
    if (!titleLabel_ || titleLabel_->text().empty()) return {0, 0};
    return titleLabel_->font().sizeOfString(titleLabel_->text());
}

cg::Rect Button::contentRectForBounds(const cg::Rect& b) const { return cg::EdgeInsetsInsetRect(b, contentInsets_); }

cg::Rect Button::imageRectForContentRect(const cg::Rect& content) const {
    auto img = currentImage();
    cg::Size is = img ? img->size() : cg::SizeZero;
    cg::Size ts = titleSize();
    double total = is.width + ts.width;
    double x = content.origin.x;
    switch (contentHorizontalAlignment()) {
        case ControlContentHorizontalAlignment::Center:
        // Image and title are centred as one group, with Fill treated like Center. For example,
        // content width 100, image 20 and title 40 give a total of 60, so x moves right by 20 and
        // the image takes the group's left end.
        case ControlContentHorizontalAlignment::Fill: x += (content.size.width - total) / 2; break;
        case ControlContentHorizontalAlignment::Right: x += content.size.width - total; break;
        case ControlContentHorizontalAlignment::Left: break;
    }
    double y = content.origin.y + (content.size.height - is.height) / 2;
    if (contentVerticalAlignment() == ControlContentVerticalAlignment::Top) y = content.origin.y;
    if (contentVerticalAlignment() == ControlContentVerticalAlignment::Bottom)
        y = content.origin.y + content.size.height - is.height;
    cg::Rect r{{x, y}, is};
    // The image insets shrink or move the rect after it is placed, so they do not shift the
    // title's group.
    return cg::EdgeInsetsInsetRect(r, imageInsets_);
}

cg::Rect Button::titleRectForContentRect(const cg::Rect& content) {
    cg::Rect image = imageRectForContentRect(content);
    cg::Size ts = titleSize();
    // Negating the insets grows the image rect back to its place before insets, so the title
    // starts right after the image's uninset right edge. Without an image, the title starts where
    // the zero-width image rect begins.
    double imageRight = currentImage() ? cg::RectGetMaxX(cg::EdgeInsetsInsetRect(image, {-imageInsets_.top,
                                                                                        -imageInsets_.left,
                                                                                        -imageInsets_.bottom,
                                                                                        -imageInsets_.right}))
                                       : image.origin.x;
    double available = cg::RectGetMaxX(content) - imageRight;
    // The title is cut to the room left in the content and is never negative. For example, content
    // max x 110 and imageRight 60 leave 50, so a 70-wide title gets 50 and a 40-wide title keeps
    // 40.
    double w = std::min(ts.width, std::max(0.0, available));
    // The title is centred vertically whatever contentVerticalAlignment says.
    double y = content.origin.y + (content.size.height - ts.height) / 2;
    cg::Rect r = cg::RectMake(imageRight, y, w, ts.height);
    return cg::EdgeInsetsInsetRect(r, titleInsets_);
}

void Button::layoutSubviews() {
    cg::Rect content = contentRectForBounds(bounds());
    // The background fills the whole bounds, not the content rect.
    if (backgroundView_) backgroundView_->setFrame(bounds());
    if (imageView_) imageView_->setFrame(imageRectForContentRect(content));
    if (titleLabel_) titleLabel_->setFrame(titleRectForContentRect(content));
}

cg::Size Button::sizeThatFits(const cg::Size&) const {
    auto img = currentImage();
    cg::Size is = img ? img->size() : cg::SizeZero;
    cg::Size ts = titleSize();
    // The size argument is ignored. For example, image 20×20, title 40×18 and background 100×44
    // give 60×20 widened to 100×44, and content insets of 5 on every side make it 110×54. The
    // title and image insets are not counted.
    cg::Size s{is.width + ts.width, std::max(is.height, ts.height)};
    if (auto bg = currentBackgroundImage()) {
        s.width = std::max(s.width, bg->size().width);
        s.height = std::max(s.height, bg->size().height);
    }
    s.width += contentInsets_.left + contentInsets_.right;
    s.height += contentInsets_.top + contentInsets_.bottom;
    return s;
}

}  // namespace ui
