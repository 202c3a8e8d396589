/*
 * Builds a table row whose labels and image view are made on first use inside a content view that
 * spans the cell, less an accessory strip on the right. layoutSubviews places the accessory, the
 * backgrounds, the image and the labels according to the style. The selected and highlighted flags
 * share one look, which marks every label and image view in the content view and fades the
 * selected background view in or out.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/TableViewCellContentView.h"
#include "platform/ui/ViewAnimation.h"

namespace ui {

void TableViewCell::initWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier) {
    initWithFrame(cg::RectMake(0, 0, 320, 44));
    style_ = style;
    reuseIdentifier_ = reuseIdentifier;
    // Must exist before the label and image getters run, since they add to it; it follows the
    // cell's size until layoutSubviews sets its frame.
    contentView_ = View::make<TableViewCellContentView>(bounds());
    contentView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    addSubview(contentView_);
}

const LabelPtr& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = Label::create();
        {
            Appearance::BuiltInDefaults defaults;
            textLabel_->setFont(Font::boldSystemFontOfSize(18));
        }
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

LabelPtr TableViewCell::detailTextLabel() {
    // A default-style cell never makes one, so layout then places the text label alone.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = Label::create();
        {
            Appearance::BuiltInDefaults defaults;
            detailTextLabel_->setFont(Font::systemFontOfSize(style_ == TableViewCellStyle::Subtitle ? 14 : 17));
            detailTextLabel_->setTextColor(Color::grayColor());
        }
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const ImageViewPtr& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType t) {
    setProperty(accessoryType_, t, PropertyEffectsLayout);
}

void TableViewCell::setAccessoryView(const ViewPtr& v) {
    // While a view is set, layoutSubviews hides the glyph drawn for the accessory type.
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = v;
    if (v) addSubview(v);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(const ViewPtr& v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = v;
    if (v) {
        v->setFrame(bounds());
        // Index 0 keeps it behind the content view.
        insertSubviewAtIndex(v, 0);
    }
}

void TableViewCell::setSelectedBackgroundView(const ViewPtr& v) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = v;
    if (v) {
        v->setFrame(bounds());
        // Starts in the current look, so a view set while the cell is selected or highlighted
        // shows at once.
        v->setAlpha(selected_ || highlighted_ ? 1 : 0);
        insertSubviewAbove(v, backgroundView_ ? backgroundView_ : nullptr);
        // Without a background view it ends up at the back, at index 0.
        if (!backgroundView_) insertSubviewAtIndex(v, 0);
    }
}

void TableViewCell::showSelectionLook(bool on, bool animated) {
    // With no selection style nothing changes, not even the labels' highlighted look.
    if (selectionStyle == TableViewCellSelectionStyle::None) return;
    // Labels and image views inside show their highlighted look.
    std::function<void(const ViewPtr&)> mark = [&](const ViewPtr& v) {
        if (auto l = std::dynamic_pointer_cast<Label>(v)) l->setHighlighted(on);
        if (auto i = std::dynamic_pointer_cast<ImageView>(v)) i->setHighlighted(on);
        for (const auto& s : v->subviews()) mark(s);
    };
    // Only views inside the content view are marked; the accessory and the backgrounds are not.
    mark(contentView_);
    if (!selectedBackgroundView_) return;
    auto apply = [this, on] { selectedBackgroundView_->setAlpha(on ? 1 : 0); };
    if (animated)
        ViewAnimation::animate(kSelectionAnimationDuration, apply);
    else
        apply();
}

void TableViewCell::setSelected(bool selected, bool animated) {
    selected_ = selected;
    // The look stays on while either flag is set, so unselecting a highlighted cell keeps it.
    showSelectionLook(selected_ || highlighted_, animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    highlighted_ = highlighted;
    showSelectionLook(selected_ || highlighted_, animated);
}

void TableViewCell::setEditing(bool editing, bool) { setProperty(editing_, editing, PropertyEffectsLayout); }

void TableViewCell::prepareForReuse() {
    // Only these three states are reset, without animation; texts and images stay as they were.
    setSelected(false, false);
    setHighlighted(false, false);
    setEditing(false, false);
}

void TableViewCell::layoutAccessoryGlyph(double width) {
    // A zero width hides the glyph but keeps it for later layouts.
    if (width <= 0) {
        if (accessoryGlyph_) accessoryGlyph_->setHidden(true);
        return;
    }
    if (!accessoryGlyph_) {
        accessoryGlyph_ = TableViewCellAccessoryGlyph::create();
        addSubview(accessoryGlyph_);
    }
    const cg::Rect b = bounds();
    accessoryGlyph_->setType(accessoryType_);
    accessoryGlyph_->setFrame(cg::RectMake(b.size.width - width, 0, width, b.size.height));
    accessoryGlyph_->setHidden(false);
    // Placed in front of the content view and the backgrounds.
    bringSubviewToFront(accessoryGlyph_);
}

void TableViewCell::layoutSubviews() {
    cg::Rect b = bounds();
    double accessory = 0;
    if (accessoryView_) {
        cg::Size s = accessoryView_->frame().size;
        // Keeps its own size, 10 points from the right edge and centred; the content gives up its
        // width plus 20. Example: a 40-wide view in a 320-wide cell sits at x 270, and the content
        // keeps 260.
        accessoryView_->setFrame(cg::RectMake(b.size.width - s.width - 10, (b.size.height - s.height) / 2, s.width,
                                              s.height));
        accessory = s.width + 20;
    } else if (accessoryType_ == TableViewCellAccessoryType::DetailDisclosureButton) {
        accessory = kDetailAccessoryWidth;
    } else if (accessoryType_ != TableViewCellAccessoryType::None) {
        accessory = kAccessoryWidth;
    }
    layoutAccessoryGlyph(accessoryView_ ? 0 : accessory);
    contentView_->setFrame(cg::RectMake(0, 0, b.size.width - accessory, b.size.height));
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
    cg::Rect content = contentView_->bounds();
    // Example: a 320 by 44 cell with a detail disclosure button has content 253 wide; level 1 and
    // a 30-wide image put the image at 25 and the labels at x 70, 168 wide.
    double x = 15 + indentationLevel * indentationWidth;
    if (imageView_ && imageView_->image()) {
        cg::Size s = imageView_->image()->size();
        imageView_->setFrame(cg::RectMake(x, (content.size.height - s.height) / 2, s.width, s.height));
        x += s.width + 15;
    }
    double width = std::max(0.0, content.size.width - x - 15);
    if (textLabel_ && detailTextLabel_ && style_ == TableViewCellStyle::Subtitle) {
        // Stacks the labels in halves: in a row 44 high, the text is at y 4 and the detail at y
        // 22, each 18 high.
        textLabel_->setFrame(cg::RectMake(x, 4, width, content.size.height / 2 - 4));
        detailTextLabel_->setFrame(cg::RectMake(x, content.size.height / 2, width, content.size.height / 2 - 4));
    } else if (textLabel_ && detailTextLabel_) {
        // Value1 and Value2 split the width in two, with the detail aligned right.
        textLabel_->setFrame(cg::RectMake(x, 0, width / 2, content.size.height));
        detailTextLabel_->setFrame(cg::RectMake(x + width / 2, 0, width / 2, content.size.height));
        detailTextLabel_->setTextAlignment(TextAlignment::Right);
    } else if (textLabel_) {
        textLabel_->setFrame(cg::RectMake(x, 0, width, content.size.height));
    }
}

}  // namespace ui
