/*
 * Runs the router firmware upgrade screen. On load it starts polling upgrade progress through a
 * ROM-update listener, asks the account manager to check for a new ROM, and shows the notes,
 * version and date it finds. The answer to the ROM query arrives through TAVORequestAnswers and is
 * stored on the current router, and updateInfo reads it back from there. Pressing the enabled
 * button sends the upgrade order and arms a timeout. The listener then reports events, progress
 * and statuses, which swap the button for a progress bar, and status 100 ends in a restart
 * count-down whose timeout leaves the screen.
 */
#include "screens/account/TAVOUpgradeViewController.h"

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterQueryRomUpdateRequest.h"
#include "widgets/UIViewBusyIndicator.h"

namespace {
// Left and right inset shared by the button, the notes heading, the notes and the latest-version
// label.
constexpr double kSideMargin = 15;
constexpr double kHeaderTopGap = 25;
constexpr double kLogoSize = 67;
constexpr double kLogoTop = 20;
// Cap width for the button images: 8 points at the sides and top stay fixed while the middle
// stretches.
constexpr int kButtonCaps = 8;
// Left cap for both progress images, so their left end keeps its shape while updateProgress
// changes the width.
constexpr int kProgressLeftCap = 22;
constexpr double kBusySize = 30;
// Gap between the notes heading and the notes, and again between the notes and the button.
constexpr double kNotesGap = 8;
// Year, month and day separated by slashes; used for the release date.
constexpr const char* kDateFormat = "yyyy/MM/dd";
// Shown as they stand, untranslated.
constexpr const char* kNoDateText = "年/月/日";
constexpr const char* kDownloadingText = "下载中...";
// Progress on the listener's 0 to 100 scale (updateProgress multiplies it by 0.01). At or above
// this value the status text turns white.
constexpr float kWhiteStatusProgress = 60;
constexpr const char* kInstallingText = "安装中...";
constexpr const char* kUpgradedText = "升级成功";

// Builds a label on a clear background. Alignment defaults to centred; only the notes heading
// passes Left.
ui::LabelPtr makeLabel(const cg::Rect& frame, const std::string& text, const ui::Font& font, const ui::Color& color,
                       ui::TextAlignment alignment = ui::TextAlignment::Center) {
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextAlignment(alignment);
    return label;
}

// Returns null when the named image is missing, rather than calling through an empty pointer; the
// caller then sets a null image.
ui::ImagePtr stretched(const char* name, long leftCap, long topCap) {
    auto image = ui::Image::imageNamed(name);
    return image ? image->stretchableImageWithLeftCapWidth(leftCap, topCap) : nullptr;
}

// The update info is stored on the current router, not on this screen. getRomInfoOK writes it
// there and updateInfo reads it back. The result is null when there is no router or no stored
// info.
std::shared_ptr<TAVORouterRomUpdataInfo> currentUpdateInfo() {
    auto router = TAVOAccountManager::shareInstance()->currentRouter();
    return router ? router->updateInfo : nullptr;
}
}  // namespace

// Stops the listener's progress polling when the screen is destroyed. listener_ is null only if
// initData never ran.
TAVOUpgradeViewController::~TAVOUpgradeViewController() {
    if (listener_) listener_->endCheckUpdateProgress();
}

// The order matters. initData creates the listener that loadData polls through, and setupUI builds
// the progress view and the text view that loadData resizes and places the spinner over.
void TAVOUpgradeViewController::viewDidLoad() {
    TAVOBaseViewController::viewDidLoad();
    view()->setBackgroundColor(backgroundColor());
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(TAVOLocalizedString("Ardo SOS"));
    initData();
    setupUI();
    loadData();
}

// The current account's qt value, or an empty string when there is no account.
std::string TAVOUpgradeViewController::accountQt() const {
    auto account = TAVOAccountManager::shareInstance()->currentAccountData();
    return account ? account->qt() : std::string();
}

void TAVOUpgradeViewController::initData() {
    listener_ = TAVORouterRomUpdateListener::create();
    auto self = this->self<TAVOUpgradeViewController>();
    listener_->delegate = self;
    // Every callback captures a weak pointer, so an answer or notification that arrives after the
    // screen is gone is dropped.
    std::weak_ptr<TAVOUpgradeViewController> weak = self;
    TAVORequestAnswers::listen<TAVORouterQueryRomUpdateRequest>(
        self,
        [weak](const ns::Value& record, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->getRomInfoOK(record);
        },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->getRomInfoNG(error);
        });
    // The ring stops while the application is in the background.
    auto center = ns::NotificationCenter::defaultCenter();
    // Kept in a member, which ties the lifetime of the observation to the screen.
    becomeActiveObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ns::UIApplicationDidBecomeActiveNotification, {}, nullptr,
                                           [weak](const ns::NotificationPtr&) {
                                               auto screen = weak.lock();
                                               if (!screen || !screen->countDownView_) return;
                                               // Stopping and then starting restarts the ring
                                               // animation on return to the foreground. Nothing
                                               // happens if no count-down is showing.
                                               screen->countDownView_->stopCircleAnimation();
                                               screen->countDownView_->startCircleAnimation();
                                           }));
}

void TAVOUpgradeViewController::setupUI() {
    const cg::Rect bounds = view()->bounds();
    const double width = bounds.size.width;

    // The button sits kButtonBottomGap above the bottom edge and spans the width less both
    // margins. The progress track reuses this exact frame, so it covers the button's place.
    const cg::Rect buttonFrame = cg::RectMake(kSideMargin, bounds.size.height - kButtonBottomGap,
                                              width - 2 * kSideMargin, kButtonHeight);
    updateButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    updateButton_->setFrame(buttonFrame);
    updateButton_->setTitle(TAVOLocalizedString("click to update"), ui::ControlStateNormal);
    updateButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    updateButton_->setTitleColor(ui::Color::rgb255(187, 187, 187), ui::ControlStateDisabled);
    updateButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
    updateButton_->setBackgroundImage(stretched("public_btn01", kButtonCaps, kButtonCaps), ui::ControlStateNormal);
    // Disabled, it is plainly not a green button to press.
    updateButton_->setBackgroundImage(stretched("public_btn02", kButtonCaps, kButtonCaps), ui::ControlStateDisabled);
    updateButton_->setBackgroundImage(stretched("public_btn01_pre", kButtonCaps, kButtonCaps),
                                      ui::ControlStateHighlighted);
    // Stays disabled until updateInfo finds info whose update_type is above 0.
    updateButton_->setEnabled(false);
    updateButton_->addTarget(self<TAVOUpgradeViewController>(), &TAVOUpgradeViewController::updateRom, "updateRom",
                             ui::ControlEventTouchUpInside);
    view()->addSubview(updateButton_);

    // Hidden until showProgressLook swaps it in for the button.
    bgUpdateImg_ = ui::ImageView::create(buttonFrame);
    bgUpdateImg_->setImage(stretched("bg_update_progress_setting", kProgressLeftCap, 0));
    bgUpdateImg_->setHidden(true);
    // Starts at zero width; updateProgress widens it to the current percentage of the track's
    // width.
    updateProgressView_ = ui::ImageView::create(cg::RectMake(0, 0, 0, buttonFrame.size.height));
    updateProgressView_->setImage(stretched("update_progress_setting", kProgressLeftCap, 0));
    bgUpdateImg_->addSubview(updateProgressView_);
    updateStatusLB_ = makeLabel(cg::RectMake(0, 0, buttonFrame.size.width, buttonFrame.size.height),
                                TAVOLocalizedString("update in progress"), ui::Font::systemFontOfSize(15),
                                ui::Color::whiteColor());
    bgUpdateImg_->addSubview(updateStatusLB_);
    view()->addSubview(bgUpdateImg_);

    // The header: logo, name, version and date.
    const double headerTop = cg::RectGetMaxY(navBar()->frame()) + kHeaderTopGap;
    auto header = ui::View::create(cg::RectMake(0, headerTop, width, kHeaderHeight));
    header->setBackgroundColor(ui::Color::clearColor());
    auto logo = ui::ImageView::create(cg::RectMake((width - kLogoSize) / 2, kLogoTop, kLogoSize, kLogoSize));
    logo->setImage(ui::Image::imageNamed("logo_about"));
    header->addSubview(logo);
    // Header rows stack by fixed steps: the name 12 points below the logo, the version 34 below
    // the name's top, and the date 20 below that.
    double y = cg::RectGetMaxY(logo->frame()) + 12;
    header->addSubview(makeLabel(cg::RectMake(0, y, width, 26), TAVOLocalizedString("Ardo sos"),
                                 ui::Font::boldSystemFontOfSize(20), ui::Color::white(0.2)));
    y += 34;
    versionLabel_ = makeLabel(cg::RectMake(0, y, width, 16), TAVOLocalizedString("version"),
                              ui::Font::systemFontOfSize(11), ui::Color::white(0.4));
    header->addSubview(versionLabel_);
    y += 20;
    dateLabel_ = makeLabel(cg::RectMake(0, y, width, 16), kNoDateText, ui::Font::systemFontOfSize(11),
                           ui::Color::white(0.4));
    header->addSubview(dateLabel_);
    view()->addSubview(header);

    // The release notes between the header and the button.
    const double notesTop = headerTop + kHeaderHeight - 60;
    updateDes_ = makeLabel(cg::RectMake(kSideMargin, notesTop, width - 2 * kSideMargin, 18),
                           TAVOLocalizedString("update content"), ui::Font::systemFontOfSize(13), ui::Color::white(0.2),
                           ui::TextAlignment::Left);
    view()->addSubview(updateDes_);
    const double textTop = cg::RectGetMaxY(updateDes_->frame()) + kNotesGap;
    // The notes fill the space from below the heading to kNotesGap above the button. For example,
    // a textTop of 300 with the button at 600 gives a height of 600 - 8 - 300 = 292.
    const cg::Rect textFrame =
        cg::RectMake(kSideMargin, textTop, width - 2 * kSideMargin, buttonFrame.origin.y - kNotesGap - textTop);
    // The notes' text starts in the heading's column: the view's own text
    // inset goes out into the margin.
    textView_ = ui::TextView::create(cg::RectInset(textFrame, -ui::TextView::kTextInsetX, 0));
    textView_->editable = false;
    textView_->setContentInset(cg::EdgeInsets{});
    textView_->setFont(ui::Font::systemFontOfSize(13));
    textView_->setBackgroundColor(ui::Color::clearColor());
    textView_->textColor = ui::Color::white(0.4);
    view()->addSubview(textView_);
    // Uses the notes' frame and is shown in their place when there is no notice.
    latestVersionLabel_ = makeLabel(textFrame, TAVOLocalizedString("this is the latest version"),
                                    ui::Font::systemFontOfSize(20), ui::Color::white(0.4));
    latestVersionLabel_->setHidden(true);
    view()->addSubview(latestVersionLabel_);
}

void TAVOUpgradeViewController::loadData() {
    // Progress polling starts before the ROM check and does not depend on its answer.
    requestUpdateProgress();
    getRomData();
}

void TAVOUpgradeViewController::requestUpdateProgress() {
    cg::Rect frame = updateProgressView_->frame();
    frame.size.width = 0;
    updateProgressView_->setFrame(frame);
    currentProgress_ = 0;
    listener_->startCheckUpdateProgress(TAVOAccountManager::shareInstance()->currentRouter(), accountQt());
}

void TAVOUpgradeViewController::getRomData() {
    // The request only sends the query. Its answer comes through the callbacks registered in
    // initData.
    requestRomUpdateInfo();
    // The spinner stands where the notes will be, and their heading waits
    // for them.
    updateDes_->setHidden(true);
    const cg::Rect notes = textView_->frame();
    UIViewBusyIndicator::showBusyIndicator(view(), cg::RectMake(cg::RectGetMidX(notes) - kBusySize / 2,
                                                                cg::RectGetMidY(notes) - kBusySize / 2, kBusySize,
                                                                kBusySize));
}

void TAVOUpgradeViewController::requestRomUpdateInfo() {
    // A negative return means the check could not be sent, which is reported as a server error.
    if (TAVOAccountManager::shareInstance()->checkRouterRomUpdate() < 0)
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString(kCommonServerErrorKey));
}

// Dismisses the spinner first. An update_type of 0 or below only tells the user the ROM is current
// and leaves the stored info untouched; a positive one replaces the router's stored info.
// updateInfo then redraws from whatever is stored, even when the record is not the expected type.
void TAVOUpgradeViewController::getRomInfoOK(const ns::Value& result) {
    UIViewBusyIndicator::dismissBusyIndicator(view());
    auto record = result.as<TAVORouterRomUpdataInfo>();
    if (record) {
        if (record->update_type <= 0) {
            showToast(CustomizedHUDTypeInfo, TAVOLocalizedString("this is the latest version"));
        } else if (auto router = TAVOAccountManager::shareInstance()->currentRouter()) {
            router->updateInfo = record;
        }
    }
    updateInfo();
}

void TAVOUpgradeViewController::getRomInfoNG(const TAVOErrorPtr& error) {
    UIViewBusyIndicator::dismissBusyIndicator(view());
    showError(getErrMsgFromObject(error));
}

void TAVOUpgradeViewController::updateInfo() {
    auto info = currentUpdateInfo();
    // The button is enabled only when info exists and its update_type is above 0.
    updateButton_->setEnabled(info && info->update_type > 0);
    updateRomInfo(info ? info->verNotice : std::string());
    std::string version = info ? info->version : std::string();
    // With no info, or info without a version, the version falls back to the rom_version from the
    // router status' hardware info when that is known.
    if (version.empty()) {
        auto listener = TAVOAccountManager::shareInstance()->statusLisener();
        auto status = listener ? listener->status() : nullptr;
        if (status && status->hardwareInfo) version = status->hardwareInfo->rom_version;
    }
    updateRomVersion(version);
    // With no info, a default Value is passed, which updateRomTime treats as an unknown date.
    updateRomTime(info ? info->timeNum : ns::Value());
}

// The notice and the latest-version label exclude each other. An empty notice hides the heading
// and shows the label in the notes' place.
void TAVOUpgradeViewController::updateRomInfo(const std::string& notice) {
    const bool hasNotice = !notice.empty();
    updateDes_->setHidden(!hasNotice);
    textView_->setText(notice);
    latestVersionLabel_->setHidden(hasNotice);
    if (!hasNotice) latestVersionLabel_->setText(TAVOLocalizedString("this is the latest version"));
}

void TAVOUpgradeViewController::updateRomVersion(const std::string& version) {
    versionLabel_->setHidden(version.empty());
    // The localized word "version", a space, then the version string.
    if (!version.empty()) versionLabel_->setText(ns::format("%@ %@", TAVOLocalizedString("version"), version));
}

void TAVOUpgradeViewController::updateRomTime(const ns::Value& timeNum) {
    // Both nil and null count as unknown. Otherwise timeNum's double value is formatted with
    // kDateFormat.
    const bool known = !timeNum.isNil() && !timeNum.isNull();
    dateLabel_->setHidden(!known);
    if (known) dateLabel_->setText(TAVOCommonUtility::convertStringFromNumber(timeNum.doubleValue(), kDateFormat));
}

void TAVOUpgradeViewController::updateRom() {
    // A negative return means the order was not sent: the error is shown and no timeout is armed.
    if (listener_->requestUpdateRom(TAVOAccountManager::shareInstance()->currentRouter(), accountQt()) < 0) {
        showError(TAVOLocalizedString("fail to update rom"));
        return;
    }
    std::weak_ptr<TAVOUpgradeViewController> weak = self<TAVOUpgradeViewController>();
    // If nothing stops it first, the timeout runs updateFailed after kUpdateTimeoutSeconds;
    // updateFailed itself stops it.
    updateTimeout_.start(kUpdateTimeoutSeconds, false, [weak] {
        if (auto screen = weak.lock()) screen->updateFailed();
    });
    showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("update in progress"), false);
}

// The progress track takes the button's place.
void TAVOUpgradeViewController::showProgressLook() {
    bgUpdateImg_->setHidden(false);
    updateButton_->setHidden(true);
}

void TAVOUpgradeViewController::listenerEventIdErr(TAVORouterRomUpdateListener&, int eventId,
                                                   const std::optional<std::string>& err) {
    // An error on any event resets the bar and button and shows the error's text.
    if (err) {
        updateFailed();
        showError(*err);
        return;
    }
    // Only event 0 without an error goes on; every other event is ignored.
    if (eventId != 0) return;
    dismissToast();
    showProgressLook();
    // The progress polls already running may have brought the upgrade's
    // first figures before the order's own answer came: the bar keeps them,
    // as it never moves back, and the polls go on.
    if (currentProgress_ > 0) {
        listener_->startCheckUpdateProgress(TAVOAccountManager::shareInstance()->currentRouter(), accountQt());
        return;
    }
    // No progress has come yet, so the bar is zeroed and polling restarts.
    requestUpdateProgress();
}

// The colour uses the larger of the new and the current progress, so a late, lower figure does not
// turn the text dark again.
void TAVOUpgradeViewController::listenerProgress(TAVORouterRomUpdateListener&, float progress) {
    showProgressLook();
    updateStatusLB_->setText(kDownloadingText);
    // Dark on the grey track, white once the green has reached the text.
    updateStatusLB_->setTextColor(std::max(progress, currentProgress_) >= kWhiteStatusProgress ? ui::Color::whiteColor()
                                                                                              : ui::Color::white(0.2));
    // The bar never moves back.
    if (progress > currentProgress_) {
        currentProgress_ = progress;
        updateProgress();
    }
}

// Width is the track's width times the percentage. For example, a 345-point track at progress 40
// gives 345 × 0.4 = 138 points.
void TAVOUpgradeViewController::updateProgress() {
    cg::Rect frame = bgUpdateImg_->bounds();
    frame.size.width *= currentProgress_ * 0.01;
    updateProgressView_->setFrame(frame);
}

void TAVOUpgradeViewController::listenerWithStatus(TAVORouterRomUpdateListener&, int status) {
    // Statuses 2 to 4 show installing. -5, -3, -2 and 50 fail with a message, -1 fails silently,
    // and 100 completes. Any other value leaves the screen as it is.
    switch (status) {
        case 2: case 3: case 4:
            showFullProgress(kInstallingText);
            break;
        case -5: case -3: case -2: case 50:
            updateFailed();
            showError(TAVOLocalizedString("fail to update rom"));
            break;
        case -1:
            updateFailed();
            break;
        case 100:
            listener_->endCheckUpdateProgress();
            if (auto router = TAVOAccountManager::shareInstance()->currentRouter()) router->updateInfo = nullptr;
            // The count-down lets the screen show through: behind it stands
            // the finished bar, also when the screen never heard the
            // installing status (opened late, or the router was quick),
            // never the idle "update" button.
            showFullProgress(kUpgradedText);
            showRestartRouterIndicator();
            break;
        default:
            break;
    }
}

// Fills the bar and forces white text whatever kWhiteStatusProgress says, then sets the given
// status text.
void TAVOUpgradeViewController::showFullProgress(const char* statusText) {
    showProgressLook();
    currentProgress_ = 100;
    updateStatusLB_->setTextColor(ui::Color::whiteColor());
    updateProgress();
    updateStatusLB_->setText(statusText);
}

// Brings back the button, empties the bar and stops the timeout; it is also called when no timeout
// is armed.
void TAVOUpgradeViewController::updateFailed() {
    bgUpdateImg_->setHidden(true);
    updateButton_->setHidden(false);
    cg::Rect frame = updateProgressView_->frame();
    frame.size.width = 0;
    updateProgressView_->setFrame(frame);
    updateTimeout_.stop();
}

void TAVOUpgradeViewController::showRestartRouterIndicator() {
    // With this check, repeated status 100 reports create only one count-down.
    if (countDownView_) return;
    countDownView_ = TAVORestartCountDownView::create(view()->bounds());
    countDownView_->startCountDown(kRestartSeconds);
    countDownView_->setIntroduceContent(TAVOLocalizedString("restart progress"));
    // Makes this screen the count-down's delegate, so timeout below runs when it ends.
    countDownView_->setDelegate(self<TAVOUpgradeViewController>());
    view()->addSubview(countDownView_);
}

void TAVOUpgradeViewController::timeout(TAVOCountDownView&) {
    // The count-down goes first, so it can never be left over the screen;
    // then the screen leaves the way it came: a presented stack is
    // dismissed, a pushed screen popped.
    auto keep = self<TAVOUpgradeViewController>();
    if (countDownView_) {
        countDownView_->removeFromSuperview();
        countDownView_.reset();
    }
    auto nav = navigationController();
    // A navigation stack that was presented is dismissed as a whole. Otherwise the screen is
    // popped from it, or, with no navigation controller, the screen dismisses itself if it was
    // presented.
    if (nav && nav->presentingViewController()) {
        nav->dismissViewControllerAnimated(true);
    } else if (nav) {
        nav->popViewControllerAnimated(true);
    } else if (presentingViewController()) {
        dismissViewControllerAnimated(true);
    }
}
