/*
 * Builds a white welcome panel stacked from top to bottom: a centered greeting label, a name image
 * at 80% of its own size, and a Wi-Fi picture that fills the remaining height apart from room kept
 * at the bottom. The info label is created lazily under the picture the first time text is shown.
 * Both the SSID setter and the error setter send their text through showInfo. setIndicator puts a
 * spinner under the picture, limited to the panel's bottom edge, and creates it once before
 * reusing it. initWithFrame must run first, because the later calls read the picture view's frame.
 */
#include "screens/home/TAVOWelcomeView.h"

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/ui/Font.h"

namespace {

// The greeting's top and height. The name image starts kNameGap below their sum, at 66 + 16 + 11 =
// 93.
constexpr double kWelcomeY = 66;
constexpr double kWelcomeHeight = 16;
constexpr double kWelcomeFontSize = 15;
constexpr int kWelcomeGrey = 102;
// The name image is drawn at 80% of its own size. A 200x40 image becomes 160x32 and is centered at
// x = (width - 160) / 2.
constexpr double kNameScale = 0.8;
constexpr double kNameGap = 11;
// The space between the name's bottom edge and the picture's top edge.
constexpr double kPictureGap = 30;
// Room kept under the Wi-Fi picture for the spinner and the info line.
constexpr double kPictureBottomRoom = 58;
// On 4-inch screens the info line is 18 high and lifted 20 up into the picture's bottom. On other
// screens it is 15 high and starts at the picture's bottom.
constexpr double kInfoHeight = 15;
constexpr double kTallInfoHeight = 18;
constexpr double kTallInfoLift = 20;
constexpr double kInfoFontSize = 14;
constexpr int kInfoGrey = 51;
// The spinner stands this much taller than its picture.
constexpr double kIndicatorExtraHeight = 20;

// The name drawn for light backgrounds: the panel is white.
const char* kNameImageName = "loadingpage_bgname_onlight";

// A neutral grey with the same 0–255 level on every channel.
ui::Color grey(int level) { return ui::Color::rgb255(level, level, level); }

}  // namespace

// Lays out the three fixed views from the frame's width and height. The picture takes whatever
// height is left after the name's bottom edge and kPictureBottomRoom, so a shorter frame gives a
// shorter picture.
void TAVOWelcomeView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(ui::Color::whiteColor());
    const double width = frame.size.width;

    welcomeLabel_ = ui::Label::create(cg::RectMake(0, kWelcomeY, width, kWelcomeHeight));
    welcomeLabel_->setText(TAVOLocalizedString("welcome to use"));
    welcomeLabel_->setTextAlignment(ui::TextAlignment::Center);
    welcomeLabel_->setFont(ui::Font::systemFontOfSize(kWelcomeFontSize));
    welcomeLabel_->setTextColor(grey(kWelcomeGrey));
    welcomeLabel_->setBackgroundColor(ui::Color::clearColor());
    addSubview(welcomeLabel_);

    auto name = ui::Image::imageNamed(kNameImageName);
    // A missing image gives a zero size, so the name view becomes a 0x0 frame at the center line.
    const cg::Size nameSize = name ? name->size() : cg::Size{0, 0};
    const double nameWidth = nameSize.width * kNameScale;
    const double nameHeight = nameSize.height * kNameScale;
    nameImageView_ = ui::ImageView::create(
        cg::RectMake((width - nameWidth) / 2, kWelcomeY + kWelcomeHeight + kNameGap, nameWidth, nameHeight));
    nameImageView_->setImage(name);
    nameImageView_->setBackgroundColor(ui::Color::clearColor());
    addSubview(nameImageView_);

    // Reads the y value back from the created view, so the picture follows wherever the name was
    // actually placed.
    const double nameBottom = nameImageView_->frame().origin.y + nameHeight;
    welcomeImageView_ = ui::ImageView::create(
        cg::RectMake(0, nameBottom + kPictureGap, width, frame.size.height - nameBottom - kPictureBottomRoom));
    welcomeImageView_->setImage(ui::Image::imageNamed(kWelcomeImageName));
    // The picture is centered without scaling, so it keeps its own size inside the frame.
    welcomeImageView_->setContentMode(ui::ContentMode::Center);
    welcomeImageView_->setBackgroundColor(ui::Color::clearColor());
    addSubview(welcomeImageView_);
}

// Only showInfo calls this, and only when no label exists yet. The frame comes from the picture's
// frame at that moment.
void TAVOWelcomeView::createInfoLabel() {
    const cg::Rect picture = welcomeImageView_->frame();
    const double bottom = picture.origin.y + picture.size.height;
    const double width = bounds().size.width;
    // With the picture ending at y 400, a 4-inch screen gives y 380 and height 18. Any other
    // screen gives y 400 and height 15.
    const cg::Rect frame = TAVOCommonUtility::is4InchScreen()
                               ? cg::RectMake(0, bottom - kTallInfoLift, width, kTallInfoHeight)
                               : cg::RectMake(0, bottom, width, kInfoHeight);
    infoLabel_ = ui::Label::create(frame);
    infoLabel_->setTextAlignment(ui::TextAlignment::Center);
    infoLabel_->setFont(ui::Font::systemFontOfSize(kInfoFontSize));
    infoLabel_->setTextColor(grey(kInfoGrey));
    infoLabel_->setBackgroundColor(ui::Color::clearColor());
    addSubview(infoLabel_);
}

void TAVOWelcomeView::showInfo(const std::string& text) {
    if (!infoLabel_) createInfoLabel();
    // The grey is set again on every call, so a color set on the label elsewhere does not carry
    // over to the next message.
    infoLabel_->setTextColor(grey(kInfoGrey));
    infoLabel_->setText(text);
}

// An empty SSID clears the existing text but never creates the label. A non-empty SSID is shown
// through showInfo.
void TAVOWelcomeView::setArdoWifiSSID(const std::string& ssid) {
    if (ssid.empty()) {
        if (infoLabel_) infoLabel_->setText("");
        return;
    }
    showInfo(ssid);
}

void TAVOWelcomeView::setErrorInfo(const std::string& error) {
    // An empty error is ignored, and whatever text was showing stays.
    if (error.empty()) return;
    showInfo(error);
}

void TAVOWelcomeView::setIndicator(const ui::ImagePtr& image) {
    // A null image blanks and stops the existing spinner. The spinner stays a subview so it can be
    // reused.
    if (!image) {
        if (indicatorView_) {
            indicatorView_->circleImageView()->setImage(nullptr);
            indicatorView_->stopAnimation();
        }
        return;
    }
    const cg::Rect picture = welcomeImageView_->frame();
    const double height = image->size().height + kIndicatorExtraHeight;
    // Under the picture, but never past the panel's bottom edge.
    const double y = std::min(picture.origin.y + picture.size.height, bounds().size.height - height);
    const cg::Rect frame = cg::RectMake(0, y, bounds().size.width, height);
    if (!indicatorView_) {
        indicatorView_ = CircleView::create(frame);
        addSubview(indicatorView_);
    } else {
        indicatorView_->setFrame(frame);
    }
    indicatorView_->circleImageView()->setImage(image);
    // The spinner is stopped before it is started, so a running spinner restarts from a stopped
    // state with the new image.
    indicatorView_->stopAnimation();
    indicatorView_->startAnimation();
}
