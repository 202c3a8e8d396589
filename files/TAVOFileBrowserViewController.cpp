/*
 * Runs the file tab. viewDidLoad builds the title block and the two pages (router files and
 * downloads), which hold this controller weakly as their host, then calls loadData. For a local
 * router, a repeating timer and one immediate call feed getUSBStatus. Each numbered answer must
 * pass takesStatusAnswer, and only a change of reported status redraws the nav buttons, the size
 * line and the router page's banners. Router events, the unmount alert and the picker callbacks
 * change the same fields: currentStatus_, canGetUSBStatus_ and currentUSBStatus_. Select mode
 * changes only through setCurrentMode, which also swaps the title, the buttons and the main tab
 * bar.
 */
#include "files/TAVOFileBrowserViewController.h"

#include <cstdlib>

#include "core/app/TAVOLocalizedString.h"
#include "core/records/TAVORouterModel.h"
#include "core/services/TAVOAccountFacade.h"
#include "files/MPImagePickerController.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "protocol/commands/TAVOCommonService.h"
#include "protocol/commands/TAVOFileCommonUtility.h"
#include "protocol/commands/TAVOQuitUsbCommand.h"
#include "protocol/commands/TAVOQuitUsbParser.h"
#include "protocol/commands/TAVOUsbStatusCommand.h"
#include "protocol/commands/TAVOUsbStatusParser.h"
#include "uikit/MAAlertView.h"
#include "uikit/TKTabBarController.h"
#include "widgets/CustomizedHUD.h"
#include "widgets/TAVOSlidingTabItem.h"
#include "widgets/UIViewControllerSlidingTabItem.h"

namespace {

// Toast text shown when the picked files do not fit in the disk's free room.
constexpr const char* kNoDiskRoom = "磁盘存储空间不足";

// strtoll in base 10 reads the leading digits and gives 0 when the text does not start with a
// number. So an empty or non-numeric size counts as 0 KB.
std::int64_t kilobytes(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

void TAVOFileBrowserViewController::viewDidLoad() {
    TAVOSlidingTabsViewController::viewDidLoad();
    setCanPan(false);
    // -1 matches no reported status, so the first status answer always redraws the UI.
    currentStatus_ = -1;
    canGetUSBStatus_ = true;
    // The order matters. setupNavUI makes usbStatusLB_, which changeUsbSizeText writes.
    // setupFileBrowserUI makes onlineVC_, which loadData may call on the remote path.
    setupNavUI();
    showNothingNavBar();
    setupFileBrowserUI();
    loadData();
}

void TAVOFileBrowserViewController::setupNavUI() {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
    navBar()->setBgImage(nullptr);
    navBar()->setBackgroundColor(ui::Color::rgb255(42, 47, 47));
    const double top = navBar()->itemTop();
    // Under the status bar, level with the bar's buttons.
    auto titleView = ui::View::create(cg::RectMake(0, top, 200, navBar()->itemHeight()));
    titleView->setBackgroundColor(ui::Color::clearColor());
    // The title takes the upper half of the bar's item height and the size line the lower half,
    // with 3 pt margins. Example: itemHeight 44 puts the title at y 3, height 22, and the size
    // line at y 25, height 16.
    titleLB_ = ui::Label::create(cg::RectMake(0, 3, 200, navBar()->itemHeight() / 2));
    titleLB_->setFont(ui::Font::boldSystemFontOfSize(18));
    titleLB_->setTextColor(ui::Color::whiteColor());
    titleLB_->setTextAlignment(ui::TextAlignment::Center);
    titleLB_->setBackgroundColor(ui::Color::clearColor());
    titleLB_->setText("文件共享");
    titleView->addSubview(titleLB_);
    usbStatusLB_ = ui::Label::create(cg::RectMake(0, 3 + navBar()->itemHeight() / 2, 200, navBar()->itemHeight() / 2 - 6));
    usbStatusLB_->setFont(ui::Font::systemFontOfSize(10));
    usbStatusLB_->setTextColor(ui::Color::whiteColor());
    usbStatusLB_->setTextAlignment(ui::TextAlignment::Center);
    usbStatusLB_->setBackgroundColor(ui::Color::clearColor());
    titleView->addSubview(usbStatusLB_);
    navBar()->setTitleView(titleView);
    changeTitle(TAVOLocalizedString("my share"));
    changeUsbSizeText(0, 0);
}

void TAVOFileBrowserViewController::setupFileBrowserUI() {
    // The pages keep this host in a weak_ptr while this controller owns them, so no ownership
    // cycle forms.
    auto host = std::static_pointer_cast<TAVOFileListHost>(self<TAVOFileBrowserViewController>());
    onlineVC_ = ui::ViewController::make<TAVOOnlineViewController>();
    onlineVC_->setHost(host);
    UIViewControllerSlidingTabItem::setTabItem(onlineVC_, TAVOSlidingTabItem::create("共享文件"));
    localVC_ = ui::ViewController::make<TAVOLocalViewController>();
    localVC_->setHost(host);
    UIViewControllerSlidingTabItem::setTabItem(localVC_, TAVOSlidingTabItem::create("已下载"));
    setViewControllers({onlineVC_, localVC_});
}

bool TAVOFileBrowserViewController::isCurrentRouterLocal() const {
    auto facade = TAVOAccountFacade::shared();
    // With no facade or no current router the answer is false, and loadData takes the remote
    // branch.
    auto router = facade ? facade->currentRouter() : nullptr;
    return router && router->isLocalRouter;
}

void TAVOFileBrowserViewController::loadData() {
    if (isCurrentRouterLocal()) {
        // A second loadData call, for example after a router event, does not start a second timer.
        if (!pollTimer_.isRunning()) {
            // The timer captures a weak reference so it never keeps the controller alive; once the
            // controller is gone, the ticks do nothing.
            auto weak = std::weak_ptr<TAVOFileBrowserViewController>(self<TAVOFileBrowserViewController>());
            pollTimer_.start(kPollInterval, true, [weak] {
                if (auto self = weak.lock()) self->getUSBStatus();
            });
        }
        // Polls once right away instead of waiting for the first tick.
        getUSBStatus();
    } else {
        // Remote router: the bar is cleared, sizes are zeroed and the router page shows its remote
        // tip; no polling starts.
        setupUSBStatusUI();
        onlineVC_->remoteNotUseUSBTip();
    }
}

void TAVOFileBrowserViewController::getUSBStatus() {
    // Becomes false after an error that errorHasProcess reports, or when the router is remote or
    // unavailable. The timer keeps firing, but each tick stops here.
    if (!canGetUSBStatus_) return;
    // The poll number is fixed before sending, so each answer can be checked against newer answers
    // already handled.
    const std::uint64_t poll = ++statusPollsSent_;
    auto weak = std::weak_ptr<TAVOFileBrowserViewController>(self<TAVOFileBrowserViewController>());
    TAVOCommonService::localService()->sendCommand(
        TAVOUsbStatusCommand::create(), 0, TAVOUsbStatusParser::create(),
        [weak, poll](const ns::Value& result) {
            auto self = weak.lock();
            if (!self || !self->takesStatusAnswer(poll)) return;
            auto status = result.as<TAVOUSBStatus>();
            if (!status) return;
            // Kept even when the status is unchanged, so the free-room check in the picker
            // callback sees the newest sizes.
            self->currentUSBStatus_ = status;
            // An unchanged status leaves the bar and banners as they are; the size line is also
            // not refreshed on this path.
            if (status->status == self->currentStatus_) return;
            // Every change first returns to the cleared state, then the matching case below builds
            // on it.
            self->setupUSBStatusUI();
            switch (status->status) {
                case 2:
                    // Status 2 shows the sizes but keeps the empty nav bar, and hands the page to
                    // usbInsert.
                    self->changeUsbSizeText(static_cast<double>(kilobytes(status->usb_total)),
                                            static_cast<double>(kilobytes(status->usb_free)));
                    self->onlineVC_->usbInsert();
                    break;
                case 1:
                    self->changeUsbSizeText(static_cast<double>(kilobytes(status->usb_total)),
                                            static_cast<double>(kilobytes(status->usb_free)));
                    // Status 1 is the only case that brings back the unmount and upload buttons,
                    // hides the status banner and loads the folder list.
                    self->showNormalNavBar();
                    self->onlineVC_->setShowUSBStatus(false);
                    self->onlineVC_->loadData();
                    break;
                case 0:
                    self->onlineVC_->usbNotInsert();
                    break;
                default:
                    break;
            }
            // Also stored for any other value, so repeats of an unknown status do not redraw
            // either.
            self->currentStatus_ = status->status;
        },
        [weak, poll](const TAVOErrorPtr& error) {
            auto self = weak.lock();
            if (!self || !self->takesStatusAnswer(poll)) return;
            self->showError(error);
            // Polling stops for good here until a router event sets canGetUSBStatus_ again.
            // showError shows no toast for these errors.
            if (error && error->errorHasProcess()) self->canGetUSBStatus_ = false;
        });
}

// Every answer is counted, taken or dropped. Example: polls 3 and 4 are out; 4 answers first and
// is taken (newest 4); then 3 answers, 3 ≤ 4, so it is dropped.
bool TAVOFileBrowserViewController::takesStatusAnswer(std::uint64_t poll) {
    ++statusAnswersHeard_;
    // Equal counts as stale too, which lets dropStatusPollsInFlight reject every poll sent so far.
    if (poll <= newestStatusAnswer_) return false;
    newestStatusAnswer_ = poll;
    return true;
}

void TAVOFileBrowserViewController::setupUSBStatusUI() {
    showNothingNavBar();
    changeUsbSizeText(0, 0);
    onlineVC_->setShowUSBStatus(true);
}

void TAVOFileBrowserViewController::changeUsbSizeText(double totalKB, double freeKB) {
    // KB to GB divides by 1024 × 1024. Example: total "31457280" KB and free "10485760" KB show
    // 30.0 GB total and 10.0 GB free.
    usbStatusLB_->setText(ns::format("共%.1fGB,可用%.1fGB", totalKB / 1048576, freeKB / 1048576));
}

void TAVOFileBrowserViewController::changeTitle(const std::string& title) { titleLB_->setText(title); }

void TAVOFileBrowserViewController::setRightBarItemText(const std::string& text) {
    navBar()->setRightBarItemText(text);
    // The bar may return no button; the text is then set but the colours are not.
    if (auto button = navBar()->rightBarButtonItem()) {
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
    }
}

void TAVOFileBrowserViewController::showNothingNavBar() {
    navBar()->setLeftBarButtonItem(nullptr);
    navBar()->setRightBarButtonItem(nullptr);
}

void TAVOFileBrowserViewController::showNormalNavBar() {
    navBar()->setLeftBarItemText(TAVOLocalizedString("safe pull out"));
    setRightBarItemText(TAVOLocalizedString("upload"));
    if (auto button = navBar()->leftBarButtonItem()) {
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
    }
}

void TAVOFileBrowserViewController::showSelectNavBar() {
    navBar()->setLeftBarItemText(TAVOLocalizedString("cancel"));
    setRightBarItemText(TAVOLocalizedString("select all"));
    if (auto button = navBar()->leftBarButtonItem()) {
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
    }
}

void TAVOFileBrowserViewController::setCurrentMode(int mode) {
    // Repeating the same mode would re-run selectMore or cancelSelect and redraw the bar, so it is
    // ignored.
    if (mode == currentMode_) return;
    currentMode_ = mode;
    // The page is null when the selected page is not a file list; then only the bar and tab bar
    // change.
    auto page = std::dynamic_pointer_cast<TAVOFileSelectViewController>(selectedViewController());
    auto tabs = tabBarController();
    if (mode == kModeSelect) {
        if (page) page->selectMore();
        // Starts from zero; the page's changeNavBarTextOfItems rewrites the title as rows are
        // picked.
        changeTitle("已选择0个文件");
        showSelectNavBar();
        if (tabs) tabs->hideTabBar(1, true);
    } else {
        if (page) page->cancelSelect();
        changeTitle(TAVOLocalizedString("my share"));
        showNormalNavBar();
        if (tabs) tabs->showTabBar(0, true);
    }
}

// Any page switch leaves select mode, so a selection never carries over to the other list.
void TAVOFileBrowserViewController::selectTabChanged(unsigned) { setCurrentMode(kModeNormal); }

void TAVOFileBrowserViewController::leftNavItemPressed() {
    // In normal mode the left button is the unmount one.
    if (currentMode_ == kModeSelect) setCurrentMode(kModeNormal);
    else quitUsb();
}

void TAVOFileBrowserViewController::rightNavItemPressed() {
    if (currentMode_ != kModeSelect) {
        // In normal mode the right button opens an action sheet with "photo" and "video". The
        // sheet is kept in sheet_, so a reference outlives this call.
        sheet_ = ui::ActionSheet::create("", std::static_pointer_cast<ui::ActionSheetDelegate>(self<TAVOFileBrowserViewController>()),
                                         TAVOLocalizedString("cancel"), std::nullopt,
                                         {TAVOLocalizedString("photo"), TAVOLocalizedString("video")});
        auto window = ui::Application::sharedApplication()->keyWindow();
        // Falls back to this controller's view when the application has no key window.
        sheet_->showInView(window ? std::static_pointer_cast<ui::View>(window) : view());
        return;
    }
    auto page = std::dynamic_pointer_cast<TAVOFileSelectViewController>(selectedViewController());
    auto button = navBar()->rightBarButtonItem();
    // The button's current title decides the action. A missing button or title gives "", which
    // matches neither branch, so nothing happens.
    const std::string title = button && button->titleForState(ui::ControlStateNormal) ? *button->titleForState(ui::ControlStateNormal) : "";
    if (title == TAVOLocalizedString("select all")) {
        if (page) page->selectAll();
        setRightBarItemText(TAVOLocalizedString("select none"));
    } else if (title == TAVOLocalizedString("select none")) {
        if (page) page->deSelectAll();
        setRightBarItemText(TAVOLocalizedString("select all"));
    }
}

void TAVOFileBrowserViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long index) {
    // Buttons after the cancel button follow the order given at creation: photo first, then video.
    // Any other index, such as cancel, does nothing.
    const long first = sheet.firstOtherButtonIndex();
    if (index == first) chooseImages();
    else if (index == first + 1) chooseVideos();
}

void TAVOFileBrowserViewController::chooseImages() { presentPicker(false); }
void TAVOFileBrowserViewController::chooseVideos() { presentPicker(true); }

void TAVOFileBrowserViewController::presentPicker(bool videos) {
    auto picker = videos ? MPImagePickerController::initVideoPicker() : MPImagePickerController::initImagePicker();
    // This is the largest 32-bit int, so in effect there is no limit on how many items can be
    // picked.
    picker->maximumImagesCount = 2147483647;
    picker->returnsOriginalImage = false;
    picker->setImagePickerDelegate(std::static_pointer_cast<MPImagePickerControllerDelegate>(self<TAVOFileBrowserViewController>()));
    // Holding the picker here keeps it referenced until finish or cancel clears it.
    mpPicker_ = picker;
    presentViewController(picker, true);
}

void TAVOFileBrowserViewController::mpImagePickerControllerDidCancel(MPImagePickerController&) {
    dismissViewControllerAnimated(true);
    mpPicker_ = nullptr;
}

void TAVOFileBrowserViewController::mpImagePickerControllerDidFinishPickingMediaWithInfo(
    MPImagePickerController&, const std::vector<ns::Dictionary>& info) {
    dismissViewControllerAnimated(true);
    mpPicker_ = nullptr;
    // An empty result counts as nothing chosen and only shows a warning.
    if (info.empty()) {
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("select file"));
        return;
    }
    const auto dir = onlineVC_->currentDir();
    // With no open folder the parent path is empty, and each file's path is just its name.
    const std::string folder = dir ? dir->filePath : std::string();
    std::vector<TAVOFileInfoPtr> records;
    std::int64_t total = 0;
    for (const auto& item : info) {
        auto r = TAVOFileInfo::create();
        r->fileName = item[kMPPickerDataNameKey].stringValue();
        r->fileType = 1;
        r->parentPath = folder;
        r->filePath = folder + r->fileName;
        r->fileLogoUrl = TAVOFileCommonUtility::getLogoByName(r->fileName, 1);
        r->time = TAVOFileCommonUtility::getFileDateStringByDate(ns::Date::now());
        // Nothing has been sent yet; sizeLength is the amount sent so far, and totalLength is the
        // whole file.
        r->sizeLength = 0;
        const std::int64_t bytes = item[kMPPickerFileSizeKey].longLongValue();
        r->size = TAVOFileCommonUtility::getFileSizeString(static_cast<float>(bytes));
        r->totalLength = static_cast<double>(bytes);
        r->assetURL = item[kMPPickerFileURLKey].stringValue();
        r->state = TAVOFileInfo::Waiting;
        total += bytes;
        records.push_back(r);
    }
    // Free room is converted from KB to bytes. With no status received yet it is 0, so the upload
    // is refused.
    const std::int64_t freeBytes = currentUSBStatus_ ? kilobytes(currentUSBStatus_->usb_free) * 1024 : 0;
    // The comparison is strict. Example: free "1024" KB is 1048576 bytes; picks totalling 1000000
    // bytes are added, but exactly 1048576 bytes would be refused.
    if (freeBytes > total) onlineVC_->doAddWaitingItems(records);
    else showToast(CustomizedHUDTypeWarning, kNoDiskRoom);
}

void TAVOFileBrowserViewController::quitUsb() {
    auto alert = MAAlertView::create("", TAVOLocalizedString("confirm safe quit usb"));
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel, nullptr);
    auto weak = std::weak_ptr<TAVOFileBrowserViewController>(self<TAVOFileBrowserViewController>());
    // The alert's callback holds only a weak reference, so a pending alert or command does not
    // keep the tab alive.
    alert->addButtonWithTitle(TAVOLocalizedString("sure"), MAAlertViewButtonTypeDefault, [weak](const MAAlertViewPtr&) {
        TAVOCommonService::localService()->sendCommand(
            TAVOQuitUsbCommand::create(), 0, TAVOQuitUsbParser::create(),
            [weak](const ns::Value& result) {
                auto self = weak.lock();
                // Only a numeric result of 1 changes the UI; any other answer, and any error (no
                // error handler is given), leaves the screen as it was.
                if (!self || !result.isNumber() || result.intValue() != 1) return;
                self->showNothingNavBar();
                self->setupUSBStatusUI();
                // currentStatus_ is left as it was, so the next poll that reports a different
                // status redraws the bar again.
                self->onlineVC_->usbNotInsert();
            },
            nullptr);
    });
    alert->show();
}

void TAVOFileBrowserViewController::handleGlobalRouterEvent(int event) {
    // Only these two events are handled; every other event leaves polling and banners alone.
    if (event != 2 && event != 4) return;
    if (isRouterAvailable(false)) {
        if (isCurrentRouterLocal()) {
            // Re-enables polling, which a remote or offline state or a processed error may have
            // turned off, before loadData polls at once.
            canGetUSBStatus_ = true;
            loadData();
        } else {
            setupUSBStatusUI();
            onlineVC_->remoteNotUseUSBTip();
            // Resetting to -1 makes the first status after a return to a local router redraw the
            // UI.
            currentStatus_ = -1;
            canGetUSBStatus_ = false;
            // Answers to polls sent before the switch are dropped when they arrive, so they cannot
            // redraw the page over its new banner.
            dropStatusPollsInFlight();
        }
    } else {
        setupUSBStatusUI();
        onlineVC_->connectWiFi();
        currentStatus_ = -1;
        canGetUSBStatus_ = false;
        dropStatusPollsInFlight();
    }
}

void TAVOFileBrowserViewController::showError(const TAVOErrorPtr& error) {
    // No toast for a missing error, an error that errorHasProcess reports, or one whose
    // routerErrorSource is 3.
    if (!error || error->errorHasProcess() || error->routerErrorSource() == 3) return;
    showToast(CustomizedHUDTypeDarkWarning, error->errorMsg());
}

void TAVOFileBrowserViewController::showFileToast(int type, const std::string& message) { showToast(type, message); }

// The loading panel is shown with false as its third argument; dismisLoading removes it.
void TAVOFileBrowserViewController::showLoading() { showToastAutoDismiss(CustomizedHUDTypePlainIndicator, "加载中...", false); }

void TAVOFileBrowserViewController::dismisLoading() { dismissToast(); }

void TAVOFileBrowserViewController::addDownloads(const std::vector<TAVOFileInfoPtr>& records) {
    // The view is requested only to make the downloads page load. doAddWatingItems returns early
    // while downloads_, created in that page's viewDidLoad, is still null.
    if (!localVC_) return;
    (void)localVC_->view();
    localVC_->doAddWatingItems(records);
}

std::string TAVOFileBrowserViewController::tabTitle() const { return TAVOLocalizedString("my share"); }
ui::ImagePtr TAVOFileBrowserViewController::tabImage() const { return ui::Image::imageNamed("home_bbar_ic03"); }
ui::ImagePtr TAVOFileBrowserViewController::tabSelectedImage() const { return ui::Image::imageNamed("home_bbar_ic03_pre"); }
