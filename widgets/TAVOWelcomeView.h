// The welcome panel: a greeting and the product's name picture, a large
// picture of the joined Wi-Fi, a spinner while the router is asked, and one
// line for the joined network's name or an error. The first screen and the
// router binding screen both show it, each placing and colouring it with a
// layout of its own.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/CircleView.h"

struct TAVOWelcomeLayout {
    // The info line's grey: a plain status ("no router found" too), in one
    // colour on every screen that shows the panel.
    static ui::Color statusColor() { return ui::Color::rgb255(51, 51, 51); }

    ui::Color background = ui::Color::clearColor();

    // The greeting line and the name picture under it. Without a greeting
    // text both stay empty and take no room.
    std::string greeting;
    double greetingY = 0;
    double greetingHeight = 0;
    double greetingFontSize = 0;
    ui::Color greetingColor;
    std::string nameImage;
    double nameScale = 1;
    double nameGap = 0;

    // The Wi-Fi picture is centred in a band across the panel that starts
    // `pictureGap` below the greeting's bottom (below the panel's top
    // without a greeting) and is as tall as the panel below the greeting
    // less `pictureBottomRoom`. A picture that hugs its image is as large as
    // the image; otherwise it fills the band and shows the image in its
    // middle.
    double pictureGap = 0;
    double pictureBottomRoom = 0;
    bool pictureHugsImage = false;

    // The spinner turns in a strip as wide as the panel under the Wi-Fi
    // picture (kept inside the panel), this much taller than its image.
    double spinnerExtraHeight = 0;

    // The info line, `infoGap` below the picture's bottom (a negative gap
    // lays it over the picture), inset by `infoInset` on both sides.
    double infoInset = 0;
    double infoGap = 0;
    double infoHeight = 0;
    double infoFontSize = 0;
    long infoLines = 1;
    ui::Color nameColor;
    ui::Color errorColor;
};

class TAVOWelcomeView : public ui::View {
public:
    using View::View;
    static std::shared_ptr<TAVOWelcomeView> create(const cg::Rect& frame, const TAVOWelcomeLayout& layout);

    // The picture of a Wi-Fi whose router has not been found (yet), shown
    // from the start.
    static constexpr const char* kWelcomeImageName = "icon_welcome_indicator_off_bind.jpg";

    void initWithFrame(const cg::Rect& frame) override;
    void layoutSubviews() override;

    // A name shows in the info line; an empty one clears the line.
    void setArdoWifiSSID(const std::string& ssid);
    // An error shows in the info line; an empty one changes nothing.
    void setErrorInfo(const std::string& error);
    // A picture starts the spinner with it afresh; null clears and stops it.
    void setIndicator(const ui::ImagePtr& image);
    void createInfoLabel();

    const TAVOWelcomeLayout& layout() const { return layout_; }
    const ui::LabelPtr& welcomeLabel() const { return welcomeLabel_; }
    const ui::ImageViewPtr& nameImageView() const { return nameImageView_; }
    const ui::ImageViewPtr& welcomeImageView() const { return welcomeImageView_; }
    // Made on first use.
    const std::shared_ptr<CircleView>& indicatorView() const { return indicatorView_; }
    const ui::LabelPtr& infoLabel() const { return infoLabel_; }
    bool isSpinning() const { return indicatorView_ && indicatorView_->isAnimating(); }

private:
    void placeSubviews();
    cg::Rect pictureFrame() const;
    cg::Rect spinnerFrame(const cg::Size& image) const;
    cg::Rect infoFrame() const;
    void showInfo(const std::string& text, const ui::Color& colour);

    TAVOWelcomeLayout layout_;
    ui::LabelPtr welcomeLabel_;
    ui::ImageViewPtr nameImageView_;
    ui::ImageViewPtr welcomeImageView_;
    std::shared_ptr<CircleView> indicatorView_;
    ui::LabelPtr infoLabel_;
};

using TAVOWelcomeViewPtr = std::shared_ptr<TAVOWelcomeView>;
