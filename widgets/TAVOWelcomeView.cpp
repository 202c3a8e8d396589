/*
 * Lays out a welcome panel from a layout copied in at creation: an optional greeting with a scaled
 * name picture under it, a Wi-Fi picture, and a spinner strip and an info line that are made only
 * when first needed. Each frame is derived from the one above it, so the greeting is placed before
 * the picture and the picture before the spinner and info line, and placeSubviews keeps that order
 * both at init and on every layout pass. The info line's colour is set again with each message, so
 * a name and an error can take turns in it.
 */
#include "widgets/TAVOWelcomeView.h"

#include <algorithm>

#include "platform/ui/Font.h"

// The layout is copied before initWithFrame because that call already reads it for the background,
// the greeting and the first placement.
std::shared_ptr<TAVOWelcomeView> TAVOWelcomeView::create(const cg::Rect& frame, const TAVOWelcomeLayout& layout) {
    auto view = construct<TAVOWelcomeView>();
    view->layout_ = layout;
    view->initWithFrame(frame);
    return view;
}

void TAVOWelcomeView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(layout_.background);

    welcomeLabel_ = ui::Label::create();
    welcomeLabel_->setTextAlignment(ui::TextAlignment::Center);
    welcomeLabel_->setBackgroundColor(ui::Color::clearColor());
    nameImageView_ = ui::ImageView::create();
    nameImageView_->setBackgroundColor(ui::Color::clearColor());
    // Without a greeting, both views are still added, but placeSubviews never fills or frames
    // them.
    if (!layout_.greeting.empty()) {
        welcomeLabel_->setText(layout_.greeting);
        welcomeLabel_->setFont(ui::Font::systemFontOfSize(layout_.greetingFontSize));
        welcomeLabel_->setTextColor(layout_.greetingColor);
        nameImageView_->setImage(ui::Image::imageNamed(layout_.nameImage));
    }
    addSubview(welcomeLabel_);
    addSubview(nameImageView_);

    welcomeImageView_ = ui::ImageView::create();
    welcomeImageView_->setImage(ui::Image::imageNamed(kWelcomeImageName));
    welcomeImageView_->setContentMode(ui::ContentMode::Center);
    welcomeImageView_->setBackgroundColor(ui::Color::clearColor());
    addSubview(welcomeImageView_);
    placeSubviews();
}

void TAVOWelcomeView::layoutSubviews() {
    View::layoutSubviews();
    placeSubviews();
}

void TAVOWelcomeView::placeSubviews() {
    const double width = bounds().size.width;
    if (!layout_.greeting.empty()) {
        welcomeLabel_->setFrame(cg::RectMake(0, layout_.greetingY, width, layout_.greetingHeight));
        const auto& name = nameImageView_->image();
        // A missing name image gives a zero size; a 100 by 40 image at scale 0.5 in a 320-wide
        // panel is framed 50 by 20 at x 135.
        const cg::Size size = name ? name->size() : cg::SizeZero;
        const double nameWidth = size.width * layout_.nameScale;
        nameImageView_->setFrame(cg::RectMake((width - nameWidth) / 2,
                                              layout_.greetingY + layout_.greetingHeight + layout_.nameGap, nameWidth,
                                              size.height * layout_.nameScale));
    }
    welcomeImageView_->setFrame(pictureFrame());
    // The spinner is reframed only while it holds an image, so a cleared one keeps its last frame.
    if (indicatorView_ && indicatorView_->circleImageView()->image())
        indicatorView_->setFrame(spinnerFrame(indicatorView_->circleImageView()->image()->size()));
    if (infoLabel_) infoLabel_->setFrame(infoFrame());
}

cg::Rect TAVOWelcomeView::pictureFrame() const {
    const cg::Rect b = bounds();
    const double greetingBottom = layout_.greeting.empty() ? 0 : cg::RectGetMaxY(nameImageView_->frame());
    const cg::Rect band = cg::RectMake(0, greetingBottom + layout_.pictureGap, b.size.width,
                                       b.size.height - greetingBottom - layout_.pictureBottomRoom);
    const auto& image = welcomeImageView_->image();
    // With a 480-high panel, greeting bottom 120, gap 10 and bottom room 100, the band starts at
    // 130 and is 260 high, since the gap is not taken off its height; a hugged 200 by 150 image in
    // a 320-wide panel lands at 60, 185.
    if (!layout_.pictureHugsImage || !image) return band;
    const cg::Size side = image->size();
    return cg::RectMake((band.size.width - side.width) / 2, cg::RectGetMidY(band) - side.height / 2, side.width,
                        side.height);
}

cg::Rect TAVOWelcomeView::spinnerFrame(const cg::Size& image) const {
    const cg::Rect b = bounds();
    const cg::Rect picture = welcomeImageView_->frame();
    // A 40-high image with 20 extra gives a 60-high strip; in a 480-high panel it sits at the
    // picture's bottom unless that bottom lies below 420.
    const double height = image.height + layout_.spinnerExtraHeight;
    // Under the picture, but never past the panel's bottom edge.
    const double y = std::min(cg::RectGetMaxY(picture), b.size.height - height);
    return cg::RectMake(0, y, b.size.width, height);
}

cg::Rect TAVOWelcomeView::infoFrame() const {
    return cg::RectMake(layout_.infoInset, cg::RectGetMaxY(welcomeImageView_->frame()) + layout_.infoGap,
                        bounds().size.width - 2 * layout_.infoInset, layout_.infoHeight);
}

void TAVOWelcomeView::createInfoLabel() {
    // Repeated calls keep the first label; its frame comes from the picture's frame at that moment
    // and is refreshed by later layout passes.
    if (infoLabel_) return;
    infoLabel_ = ui::Label::create(infoFrame());
    infoLabel_->setTextAlignment(ui::TextAlignment::Center);
    infoLabel_->setFont(ui::Font::systemFontOfSize(layout_.infoFontSize));
    infoLabel_->setNumberOfLines(layout_.infoLines);
    infoLabel_->setTextColor(layout_.nameColor);
    infoLabel_->setBackgroundColor(ui::Color::clearColor());
    addSubview(infoLabel_);
}

void TAVOWelcomeView::showInfo(const std::string& text, const ui::Color& colour) {
    createInfoLabel();
    infoLabel_->setTextColor(colour);
    infoLabel_->setText(text);
}

void TAVOWelcomeView::setArdoWifiSSID(const std::string& ssid) {
    // An empty name blanks an existing line but never creates one.
    if (ssid.empty()) {
        if (infoLabel_) infoLabel_->setText("");
        return;
    }
    showInfo(ssid, layout_.nameColor);
}

void TAVOWelcomeView::setErrorInfo(const std::string& error) {
    if (error.empty()) return;
    showInfo(error, layout_.errorColor);
}

void TAVOWelcomeView::setIndicator(const ui::ImagePtr& image) {
    if (!image) {
        if (indicatorView_) {
            indicatorView_->circleImageView()->setImage(nullptr);
            indicatorView_->stopAnimation();
        }
        return;
    }
    const cg::Rect frame = spinnerFrame(image->size());
    // The spinner view is made once and reused; a cleared spinner stays a subview with no image.
    if (!indicatorView_) {
        indicatorView_ = CircleView::create(frame);
        addSubview(indicatorView_);
    } else {
        indicatorView_->setFrame(frame);
    }
    indicatorView_->circleImageView()->setImage(image);
    indicatorView_->stopAnimation();
    indicatorView_->startAnimation();
}
