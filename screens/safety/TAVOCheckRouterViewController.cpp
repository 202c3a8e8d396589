/*
 * Builds the scan page in code and drives its laser animation. viewDidLoad lays out a waiting
 * panel and a hidden scanning panel. The scanning panel holds a masked carousel of icons, one per
 * kItems entry, and the entries' group and title strings are kept in parallel vectors.
 * setDataReady swaps the two panels and starts a pass. A pass is a chain of sweep and sweepBack
 * animations, and each forward half moves the carousel on by one item. sweepChain_ is increased to
 * cut off a running chain, and a sweep requested while paused is held in needResume_. Once the
 * data is ready and every item has been counted, the delegate is told the check is finished.
 */
#include "screens/safety/TAVOCheckRouterViewController.h"

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "core/crypto/ControlFactory.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewAnimation.h"

namespace {

// One carousel entry: an image name plus the localized keys for its group line and its item line.
struct Item {
    const char* icon;
    const char* group;
    const char* title;
};
constexpr const char* kIntruder = "Scanning anti network intruder ...";
constexpr const char* kStealer = "Scanning anti account stealer ...";
constexpr const char* kDns = "Scanning anti dns hacker ...";
constexpr const char* kWeb = "Scanning anti website threats ...";
constexpr const char* kHeart = "Scanning heart blood protections ...";
constexpr const char* kLocal = "Scanning local domain network protections ...";
// The carousel runs in this order. Neighbouring items that share a group keep the same group line.
const Item kItems[] = {
    {"safe_ic_fcw01", kIntruder, "notify new connected devices"},
    {"safe_ic_fcw02", kIntruder, "anti WiFi intruder"},
    {"safe_ic_fcw03", kIntruder, "WiFi password"},
    {"safe_ic_fcw04", kIntruder, "admin password"},
    {"safe_ic_fdh01", kStealer, "IM Account"},
    {"safe_ic_fdh02", kStealer, "Game Account"},
    {"safe_ic_fdh03", kStealer, "SNS Account"},
    {"safe_ic_dns01", kDns, "safe pay"},
    {"safe_ic_dns02", kDns, "ad block"},
    {"safe_ic_dns03", kDns, "anti hack"},
    {"safe_ic_eywz01", kWeb, "anti trojan"},
    {"safe_ic_eywz02", kWeb, "anti fishing site"},
    {"safe_ic_eywz03", kWeb, "anti cheat site"},
    {"safe_ic_eywz04", kWeb, "anti fake url"},
    {"safe_ic_eywz05", kWeb, "anti trojan url"},
    {"safe_ic_hearbleed01", kHeart, "secure https net pay"},
    {"safe_ic_hearbleed02", kHeart, "secure vpn/outlook ssl"},
    {"safe_ic_jyw01", kLocal, "ARP attack protection"},
};

// The container is 178 wide. The big icon is centered at 89, its neighbours at 17 and 161 (72
// away), and icons off stage at -55 and 233.
constexpr double kContainerWidth = 178;
constexpr double kContainerHeight = 172;
constexpr double kBigSide = 68;
constexpr double kSmallSide = 34;
// The laser is a 3x120 white bar.
constexpr double kLaserWidth = 3;
constexpr double kLaserHeight = 120;
constexpr double kIconShadowOpacity = 0.1;
constexpr double kUpdateButtonBorderAlpha = 0.8;
constexpr double kUpdateButtonBorderWidth = 0.5;
constexpr double kUpdateButtonCornerRadius = 3;
// Room for the title and a margin inside the border.
constexpr double kUpdateButtonWidth = 140;
constexpr double kUpdateButtonHeight = 28;

// Where the carousel and the texts sit; the protection tab shrinks this
// page onto its header's shield, which decides the carousel's middle.
struct Layout {
    // Vertical positions on the page: the carousel's middle and the tops of the group line, the
    // item line, the date panel and the update button.
    double carouselMidY, groupTop, itemTop, dateTop, buttonTop;
};
// Two fixed layouts chosen by screen class. The tall layout sits lower; for example, the
// carousel's middle moves from 181 to 230.
Layout layoutFor(bool tall) {
    if (tall) return {230, 330, 356, 410, 446};
    return {181, 272, 296, 336, 368};
}

// The shared style for every centered white text on this page.
ui::LabelPtr whiteLabel(const cg::Rect& frame, const ui::Font& font) {
    auto label = ui::Label::create(frame);
    label->setFont(font);
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

}  // namespace

void TAVOCheckRouterViewController::viewDidLoad() {
    TAVOXibBaseViewController::viewDidLoad();
    const cg::Rect b = view()->bounds();
    const Layout l = layoutFor(TAVOCommonUtility::is4InchScreen());
    view()->setBackgroundColor(ui::Color::clearColor());

    waitingView_ = ui::View::create(b);
    waitingView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    // The waiting text is 30 high and centered on the carousel's middle, where the carousel
    // appears once the data is ready.
    waitingLabel_ = whiteLabel(cg::RectMake(0, l.carouselMidY - 15, b.size.width, 30), ui::Font::systemFontOfSize(16));
    waitingLabel_->setText(TAVOLocalizedString("wait a while..."));
    waitingView_->addSubview(waitingLabel_);
    view()->addSubview(waitingView_);

    scanningView_ = ui::View::create(b);
    scanningView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    // Starts invisible. setDataReady fades this panel and the waiting panel in opposite directions
    // through their alpha.
    scanningView_->setAlpha(0);
    view()->addSubview(scanningView_);

    parseIconContainerView_ = ui::View::create(cg::RectMake((b.size.width - kContainerWidth) / 2,
                                                            l.carouselMidY - kContainerHeight / 2, kContainerWidth,
                                                            kContainerHeight));
    scanningView_->addSubview(parseIconContainerView_);
    // Each item adds its view, group and title at the same index, so the three vectors stay in
    // step.
    for (const auto& item : kItems) {
        auto icon = ui::ImageView::create();
        icon->setImage(ui::Image::imageNamed(item.icon));
        icon->setContentMode(ui::ContentMode::ScaleAspectFit);
        icon->layer()->setShadowColor(ui::Color::white(0));
        icon->layer()->setShadowOpacity(kIconShadowOpacity);
        parseIconContainerView_->addSubview(icon);
        securityItemViews_.push_back(icon);
        securityItemTitles_.push_back(TAVOLocalizedString(item.group));
        securityItemSubtitles_.push_back(TAVOLocalizedString(item.title));
    }
    parseLaserImageView_ = ui::ImageView::create(cg::RectMake(0, 0, kLaserWidth, kLaserHeight));
    parseLaserImageView_->setImage(
        TAVOCommonUtility::createImageFromColor(ui::Color::whiteColor(), cg::SizeMake(kLaserWidth, kLaserHeight)));
    // At rest the laser sits kLaserReach to the left of the container's middle: x = 89 - 40 = 49,
    // y = 86.
    parseLaserImageView_->setCenter(cg::PointMake(kContainerWidth / 2 - kLaserReach, kContainerHeight / 2));
    parseLaserImageView_->setAlpha(0);
    parseIconContainerView_->addSubview(parseLaserImageView_);
    parseIconContainerView_->bringSubviewToFront(parseLaserImageView_);
    // The mask image limits what the container draws, the icons and the laser included, to that
    // image's shape.
    auto mask = ca::Layer::create();
    mask->setFrame(parseIconContainerView_->bounds());
    mask->setContents(ui::Image::imageNamed("safe_scan_mark"));
    parseIconContainerView_->layer()->setMask(mask);

    parseLabel_ = whiteLabel(cg::RectMake(0, l.groupTop, b.size.width, 22), ui::Font::boldSystemFontOfSize(16));
    parseSublabel_ = whiteLabel(cg::RectMake(0, l.itemTop, b.size.width, 20), ui::Font::systemFontOfSize(14));
    scanningView_->addSubview(parseLabel_);
    scanningView_->addSubview(parseSublabel_);

    auto datePanel = ui::View::create(cg::RectMake(0, l.dateTop, b.size.width, 24));
    virusLibraryDateLabel_ = whiteLabel(datePanel->bounds(), ui::Font::systemFontOfSize(12));
    datePanel->addSubview(virusLibraryDateLabel_);
    // The date panel stays hidden until setVirusLibraryUpdateTime receives a non-empty date.
    datePanel->setHidden(true);
    view()->addSubview(datePanel);

    virusLibraryUpdateButton_ = ControlFactory::createButton(TAVOLocalizedString("check update"),
                                                             ui::Font::systemFontOfSize(13), ui::Color::whiteColor());
    virusLibraryUpdateButton_->setFrame(
        cg::RectMake((b.size.width - kUpdateButtonWidth) / 2, l.buttonTop, kUpdateButtonWidth, kUpdateButtonHeight));
    virusLibraryUpdateButton_->layer()->setBorderColor(ui::Color::whiteColor().colorWithAlphaComponent(kUpdateButtonBorderAlpha));
    virusLibraryUpdateButton_->layer()->setBorderWidth(kUpdateButtonBorderWidth);
    virusLibraryUpdateButton_->layer()->setCornerRadius(kUpdateButtonCornerRadius);
    virusLibraryUpdateButton_->addTarget(self<TAVOCheckRouterViewController>(), &TAVOCheckRouterViewController::clickUpdateButton,
                                         "clickUpdateButton:", ui::ControlEventTouchUpInside);
    view()->addSubview(virusLibraryUpdateButton_);

    // Places the icons for item 0 and sets its texts before any pass runs.
    setSecurityItemBeingScanned(0);
    // Only a stored date fills the panel. Without one, the panel stays hidden.
    if (auto date = TAVORouterPreference::shareInstance()->virusLibraryUpdateDate()) {
        auto formatter = ns::DateFormatter::create();
        formatter->setDateFormat(kDateFormat);
        setVirusLibraryUpdateTime(formatter->stringFromDate(*date));
    }
}

// Uses the smaller of the title count and the view count, so any index below the result is valid
// in both vectors.
long TAVOCheckRouterViewController::securityItemsCount() const {
    return static_cast<long>(std::min(securityItemTitles_.size(), securityItemViews_.size()));
}

// Forces the view to load first, because the panels it fades are built in viewDidLoad. Each call
// with true starts a fresh pass, even if the data was already ready.
void TAVOCheckRouterViewController::setDataReady(bool ready) {
    dataReady_ = ready;
    if (!isViewLoaded()) view();
    scanningView_->setAlpha(ready ? 1 : 0);
    waitingView_->setAlpha(ready ? 0 : 1);
    if (ready) {
        startLaser();
    } else {
        // Waiting again: the pass under way ends here.
        ++sweepChain_;
        needResume_ = false;
    }
}

// Repeating the current value does nothing. Pausing drops a sweep that was held back. Unpausing
// sweeps only if sweep was called while paused, because needResume_ is set nowhere else.
// Animations already running still finish.
void TAVOCheckRouterViewController::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        needResume_ = false;
    } else if (needResume_) {
        needResume_ = false;
        sweep();
    }
}

void TAVOCheckRouterViewController::setVirusLibraryUpdateTime(const std::string& date) {
    // The label's parent is the date panel. If the label has no parent, nothing is shown.
    auto panel = virusLibraryDateLabel_->superview();
    if (!panel) return;
    if (date.empty()) {
        panel->setHidden(true);
        return;
    }
    panel->setHidden(false);
    auto label = virusLibraryDateLabel_;
    // The date string fills the %@ of the localized format.
    const std::string text = ns::format(TAVOLocalizedString("Virus library date: %@"), date);
    ui::ViewAnimation::transition(panel, kTextFadeSeconds, ui::ViewAnimationOptionTransitionCrossDissolve,
                                  [label, text] { label->setText(text); });
}

void TAVOCheckRouterViewController::clickUpdateButton() {
    if (auto d = delegate()) d->userDidClickUpdateButton();
}

// A pass starts from the last item, so the first forward sweep's +1 wraps to item 0. With 18
// items, 17 + 1 wraps to 0.
void TAVOCheckRouterViewController::startLaser() {
    parseLabel_->setText("");
    parseSublabel_->setText("");
    securityItemBeingScanned_ = securityItemsCount() - 1;
    securityItemsHasBeenScanned_ = 0;
    parseLaserImageView_->setAlpha(1);
    // A new pass replaces the one under way: its animations still end, but
    // their completions no longer start sweeps, and a sweep it held back
    // while paused is dropped.
    ++sweepChain_;
    needResume_ = false;
    sweep();
}

// When paused, this only sets needResume_, and setPaused calls it again later. Otherwise it moves
// the laser from left of the middle to right of it while the carousel moves on one item and the
// scanned count grows. If the pass is still current afterwards, it hands off to sweepBack.
void TAVOCheckRouterViewController::sweep() {
    if (paused_) {
        needResume_ = true;
        return;
    }
    const cg::Rect c = parseIconContainerView_->bounds();
    parseLaserImageView_->setCenter(cg::PointMake(cg::RectGetMidX(c) - kLaserReach, cg::RectGetMidY(c)));
    std::weak_ptr<TAVOCheckRouterViewController> weak = self<TAVOCheckRouterViewController>();
    // The pass number when this half starts. A completion from an older pass does nothing.
    const unsigned chain = sweepChain_;
    ui::ViewAnimation::animate(
        kSweepHalfSeconds, 0, ui::ViewAnimationOptionCurveEaseInOut,
        [this, c] {
            parseLaserImageView_->setCenter(cg::PointMake(cg::RectGetMidX(c) + kLaserReach, cg::RectGetMidY(c)));
            // The carousel moves inside the animation block, so the icons' frames and alpha change
            // together with the laser.
            setSecurityItemBeingScanned(securityItemBeingScanned_ + 1);
            ++securityItemsHasBeenScanned_;
        },
        [weak, chain](bool) {
            auto screen = weak.lock();
            if (screen && screen->sweepChain_ == chain) screen->sweepBack();
        });
}

// Moves the laser back to the left. When the data is ready and every item has been counted, the
// delegate is told and the chain stops; otherwise another sweep follows. With 18 items, the pass
// ends after the 18th sweep back.
void TAVOCheckRouterViewController::sweepBack() {
    const cg::Rect c = parseIconContainerView_->bounds();
    std::weak_ptr<TAVOCheckRouterViewController> weak = self<TAVOCheckRouterViewController>();
    const unsigned chain = sweepChain_;
    ui::ViewAnimation::animate(
        kSweepHalfSeconds, 0, ui::ViewAnimationOptionCurveEaseInOut,
        [this, c] { parseLaserImageView_->setCenter(cg::PointMake(cg::RectGetMidX(c) - kLaserReach, cg::RectGetMidY(c))); },
        [weak, chain](bool) {
            auto screen = weak.lock();
            if (!screen || screen->sweepChain_ != chain) return;
            if (screen->dataReady_ && screen->securityItemsHasBeenScanned_ >= screen->securityItemsCount()) {
                if (auto d = screen->delegate()) d->checkRouterViewControllerDidFinishChecking(*screen);
                return;
            }
            screen->sweep();
        });
}

// Skips a label that already shows the text, so the group line does not flash between items of the
// same group. Otherwise it cross-dissolves to the new text.
void TAVOCheckRouterViewController::changeText(const ui::LabelPtr& label, const std::string& text) {
    if (label->text() == text) return;
    ui::ViewAnimation::transition(label, kTextFadeSeconds, ui::ViewAnimationOptionTransitionCrossDissolve,
                                  [label, text] { label->setText(text); });
}

// Places an item relative to the current one, with wrap-around. The current item is big at 89 with
// full alpha. Its neighbours are small at 17 and 161 with half alpha. The item two back is hidden
// at -55, and all others are hidden at 233. With 18 items and current 0, item 17 is the left
// neighbour and item 16 sits at -55.
TAVOCheckRouterViewController::Place TAVOCheckRouterViewController::placeOf(long index, long current, long count) {
    auto frameAt = [](double side, double midX) {
        return cg::RectMake(midX - side / 2, kContainerHeight / 2 - side / 2, side, side);
    };
    // Maps any value, negative ones included, into 0..count-1. For example, -1 with a count of 18
    // gives 17, and a count of zero gives 0.
    const auto wrap = [count](long v) { return count > 0 ? ((v % count) + count) % count : 0; };
    if (index == wrap(current)) return {frameAt(kBigSide, 89), 1};
    if (index == wrap(current - 1)) return {frameAt(kSmallSide, 17), 0.5};
    if (index == wrap(current + 1)) return {frameAt(kSmallSide, 161), 0.5};
    if (index == wrap(current - 2)) return {frameAt(kSmallSide, -55), 0};
    return {frameAt(kSmallSide, 233), 0};
}

void TAVOCheckRouterViewController::setSecurityItemBeingScanned(long value) {
    const long count = securityItemsCount();
    // With no items, only the texts are cleared.
    if (count == 0) {
        securityItemBeingScanned_ = 0;
        changeText(parseLabel_, "");
        changeText(parseSublabel_, "");
        return;
    }
    // Normalizes the value into range first, which lets startLaser's last index plus one wrap to
    // 0.
    securityItemBeingScanned_ = ((value % count) + count) % count;
    const auto index = static_cast<std::size_t>(securityItemBeingScanned_);
    changeText(parseLabel_, securityItemTitles_[index]);
    changeText(parseSublabel_, securityItemSubtitles_[index]);
    for (long i = 0; i < count; ++i) {
        const Place place = placeOf(i, securityItemBeingScanned_, count);
        securityItemViews_[static_cast<std::size_t>(i)]->setFrame(place.frame);
        securityItemViews_[static_cast<std::size_t>(i)]->setAlpha(place.alpha);
    }
}
