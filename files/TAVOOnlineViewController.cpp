/*
 * Runs the online file page: it lists a folder on the router, mixes this folder's upload records
 * into that list, and lets the user open folders, download, delete and upload files. getFiles and
 * refreshData send a list command whose reply goes through getFileListSuccess into onLineItems_,
 * which is the one row list that the table, select mode, delete and progress code all read and
 * change. Folder navigation keeps treeNodes_ and folderSelectedIndex_ in step with the strip view
 * and builds the request path from them. Deletes pass a confirmation dialog, then a password check
 * against the current router's admin password, then a router command. A USB banner replaces the
 * list while showUSBStatus_ is set.
 */
#include "files/TAVOOnlineViewController.h"

#include "files/TAVOFileManager.h"

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "core/records/TAVORouterModel.h"
#include "core/services/TAVOAccountFacade.h"
#include "platform/foundation/Format.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/ViewAnimation.h"
#include "protocol/commands/TAVOCommonService.h"
#include "protocol/commands/TAVODeleteFileCommand.h"
#include "protocol/commands/TAVODeleteFileParser.h"
#include "protocol/commands/TAVOFileCommonUtility.h"
#include "protocol/commands/TAVOGetFileListCommand.h"
#include "protocol/commands/TAVOGetFileListParser.h"
#include "uikit/MAAlertView.h"
#include "uikit/SlideUtilityButtons.h"
#include "uikit/UIScrollViewPull.h"
#include "widgets/AspectFitRect.h"
#include "widgets/CustomizedHUD.h"
#include "widgets/MAPasswordAlertView.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {

// Reuse identifier shared by every file row, so dequeued cells already carry their utility buttons
// and delegates.
constexpr const char* kCellIdentifier = "cell";
// The USB banner stands this far above the page's centre.
constexpr double kBannerLift = 40;
// Toast shown when a delete is refused on this side or answered with a non-zero result.
constexpr const char* kDeleteFailed = "文件删除失败.";
// Returned from the password button's handler to report a mismatch, and the dialog is not
// dismissed in that case.
constexpr const char* kWrongPassword = "密码错误，请重新输入";

// Matches on the exact fileName only, so two records of one name in different folders still count
// as a match.
bool hasName(const std::vector<TAVOFileInfoPtr>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const TAVOFileInfoPtr& r) { return r->fileName == name; });
}

}  // namespace

// Builds the upload queue, the list table, the folder strip and the banner, and points their data
// sources and delegates at this controller through self, so the class must be owned by a
// shared_ptr before this runs.
void TAVOOnlineViewController::viewDidLoad() {
    TAVOFileSelectViewController::viewDidLoad();
    uploads_ = TAVOUploadQueue::create();
    uploads_->setDelegate(std::static_pointer_cast<TAVOUploadQueueDelegate>(self<TAVOOnlineViewController>()));
    const double width = view()->bounds().size.width;

    // The table starts at the top with listHeight(); addNodes later pushes it down by kStripHeight
    // when the strip appears.
    onLineTableView_ = ui::TableView::create(cg::RectMake(0, 0, width, listHeight()));
    onLineTableView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    onLineTableView_->setBackgroundColor(ui::Color::clearColor());
    onLineTableView_->separatorStyle = 0;
    onLineTableView_->setRowHeight(TAVOFileInfoCell::kRowHeight);
    onLineTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self<TAVOOnlineViewController>()));
    onLineTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self<TAVOOnlineViewController>()));
    view()->addSubview(onLineTableView_);
    // A pull on the table's header calls pulledDown, which re-lists the open folder.
    UIScrollViewPull::addHeaderWithTarget(onLineTableView_, self<TAVOOnlineViewController>(),
                                          &TAVOOnlineViewController::pulledDown);

    folderTreeView_ = TAVOHTreeView::create(cg::RectMake(0, 0, width, kStripHeight));
    folderTreeView_->setBackgroundColor(ui::Color::rgb255(248, 248, 248));
    // The strip starts fully transparent; addNodes and removeNodesAtIndex test for alpha 0 or 1 to
    // decide whether to fade it in or out.
    folderTreeView_->setAlpha(0);
    folderTreeView_->setDataSource(std::static_pointer_cast<TAVOHTreeViewDataSource>(self<TAVOOnlineViewController>()));
    folderTreeView_->setDelegate(std::static_pointer_cast<TAVOHTreeViewDelegate>(self<TAVOOnlineViewController>()));
    view()->addSubview(folderTreeView_);

    statusBanner_ = TAVOFileBannerView::createInPage(view(), kBannerLift);
}

// ---- listing ----

void TAVOOnlineViewController::loadData() { getFiles("/"); }

// A first load of a folder: it empties the rows at once and holds the loading flag until a reply
// comes. A call made while a load is running is dropped.
void TAVOOnlineViewController::getFiles(const std::string& path) {
    if (loading()) return;
    setNoData(false);
    onLineItems_.clear();
    onLineTableView_->reloadData();
    setLoading(true);
    auto command = TAVOGetFileListCommand::create();
    command->path = path;
    // The callbacks capture a weak pointer, so a reply that arrives after the page is gone does
    // nothing.
    auto weak = std::weak_ptr<TAVOOnlineViewController>(self<TAVOOnlineViewController>());
    TAVOCommonService::localService()->sendCommand(
        command, 0, TAVOGetFileListParser::create(),
        [weak](const ns::Value& result) {
            auto self = weak.lock();
            if (!self) return;
            self->setLoading(false);
            auto folder = result.as<TAVOFileInfo>();
            // A reply that does not parse as a folder only ends loading, and currentDir_ and the
            // rows stay as they were.
            if (!folder) return;
            // currentDir_ is set before getFileListSuccess, which reads its filePath to find this
            // folder's upload records.
            self->currentDir_ = folder;
            self->getFileListSuccess(folder->subFiles);
        },
        [weak](const TAVOErrorPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            self->setLoading(false);
            self->getFileFailed(error);
        });
}

// An ongoing load ends the pull spinner at once so the header is not left spinning.
void TAVOOnlineViewController::pulledDown(PullDownView&) {
    if (loading()) {
        UIScrollViewPull::headerEndRefreshing(onLineTableView_);
        return;
    }
    refreshData();
}

// Re-lists currentDir_ without clearing the rows or setting loading, so the old list stays visible
// until the reply arrives. The header spinner is ended on every path, including when no folder has
// been opened.
void TAVOOnlineViewController::refreshData() {
    if (loading() || !currentDir_) {
        UIScrollViewPull::headerEndRefreshing(onLineTableView_);
        return;
    }
    auto command = TAVOGetFileListCommand::create();
    command->path = currentDir_->filePath;
    auto weak = std::weak_ptr<TAVOOnlineViewController>(self<TAVOOnlineViewController>());
    TAVOCommonService::localService()->sendCommand(
        command, 0, TAVOGetFileListParser::create(),
        [weak](const ns::Value& result) {
            auto self = weak.lock();
            if (!self) return;
            UIScrollViewPull::headerEndRefreshing(self->onLineTableView_);
            auto folder = result.as<TAVOFileInfo>();
            if (!folder) return;
            self->currentDir_ = folder;
            // Cleared only once a valid folder arrives, so a bad reply keeps the current rows.
            self->onLineItems_.clear();
            self->getFileListSuccess(folder->subFiles);
        },
        [weak](const TAVOErrorPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            UIScrollViewPull::headerEndRefreshing(self->onLineTableView_);
            self->getFileFailed(error);
        });
}

// Merges the router listing with this folder's upload records. Before any folder is known, records
// of "/" are used.
void TAVOOnlineViewController::getFileListSuccess(const std::vector<TAVOFileInfoPtr>& entries) {
    const std::string folder = currentDir_ ? currentDir_->filePath : std::string("/");
    std::vector<TAVOFileInfoPtr> rows(entries.begin(), entries.end());
    const auto queued = uploads_->getUploadQueueByPath(folder);
    auto paused = TAVOUploadQueue::getStopUploadQueueByPath(folder);
    auto failed = TAVOUploadQueue::getFailedUploadQueue(folder);
    // A record that stands for an upload keeps its place at the top; the
    // listed entry of its name (a partial file) is not shown twice.
    for (const auto& entry : entries) {
        // A listed entry is dropped when a queued or failed upload has its name, because the
        // upload record stands in for the partial file.
        bool shown = !hasName(queued, entry->fileName) && !hasName(failed, entry->fileName);
        for (const auto& p : paused) {
            if (p->fileName != entry->fileName) continue;
            // The partial file's size on the router becomes the paused record's sizeLength, which
            // cellForRowAtIndexPath later divides by totalLength for the bar.
            p->sizeLength = entry->totalLength;
            shown = false;
        }
        if (!shown) rows.erase(std::remove(rows.begin(), rows.end(), entry), rows.end());
    }
    // Each insert goes to the front, so the groups end up in reverse order of insertion. For
    // paused [P1,P2], failed [F1] and queued [Q1,Q2] the result is Q1,Q2,F1,P2,P1 followed by the
    // listing. Paused and failed records come out reversed, while queued keeps its order because
    // it is walked backwards.
    for (const auto& p : paused) rows.insert(rows.begin(), p);
    for (const auto& x : failed) rows.insert(rows.begin(), x);
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) rows.insert(rows.begin(), *it);
    onLineItems_ = std::move(rows);
    // An empty merge skips reloadData; setNoData(true) hides the table instead.
    if (!onLineItems_.empty()) {
        onLineTableView_->reloadData();
        setNoData(false);
    } else {
        setNoData(true);
    }
}

// The list is treated as empty after any failed listing, and then the error is shown.
void TAVOOnlineViewController::getFileFailed(const TAVOErrorPtr& error) {
    setNoData(true);
    showError(error);
}

// Lets the base class show its empty state, then hides the table when there is no data. It shows
// the table again only when the USB banner is not up, so a listing cannot cover the banner.
void TAVOOnlineViewController::setNoData(bool noData) {
    TAVOFileSelectViewController::setNoData(noData);
    if (noData && onLineTableView_) onLineTableView_->setHidden(true);
    if (!noData && onLineTableView_ && !showUSBStatus_) onLineTableView_->setHidden(false);
}

// ---- rows ----

long TAVOOnlineViewController::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(onLineItems_.size()); }

std::optional<double> TAVOOnlineViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return TAVOFileInfoCell::kRowHeight;
}

// A new cell gets its swipe buttons once, when it is created: index 0 is multi-select and index 1
// is delete, matching swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex.
ui::TableViewCellPtr TAVOOnlineViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<TAVOFileInfoCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = TAVOFileInfoCell::create(kCellIdentifier);
        cell->setFileInfoCellDelegate(std::static_pointer_cast<TAVOFileInfoCellDelegate>(self<TAVOOnlineViewController>()));
        cell->setBackgroundColor(ui::Color::clearColor());
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        std::vector<ui::ButtonPtr> buttons;
        sl_addUtilityButtonWithColor(buttons, ui::Color::rgb255(199, 199, 204), std::string("多选"));
        sl_addUtilityButtonWithColor(buttons, ui::Color::rgb255(255, 59, 48), std::string("删除"));
        cell->setContainingTableView(std::static_pointer_cast<ui::TableView>(table.self<ui::View>()));
        cell->setRightUtilityButtons(buttons);
        cell->setDelegate(std::static_pointer_cast<SlideTableViewCellDelegate>(self<TAVOOnlineViewController>()));
    }
    // A row outside onLineItems_ gets the cell without binding, which can happen if the table asks
    // during a change to the list.
    if (ip.row < 0 || ip.row >= static_cast<long>(onLineItems_.size())) return cell;
    const auto& record = onLineItems_[static_cast<std::size_t>(ip.row)];
    cell->bindModel(record);
    const int state = record->state;
    // Paused and waiting records show stored progress, and the totalLength test keeps the division
    // from dividing by zero. Running uploads get theirs from uploadQueueProgress.
    if ((state == TAVOFileInfo::Paused || state == TAVOFileInfo::Waiting) && record->totalLength > 0)
        cell->progressView()->setProgress(static_cast<float>(record->sizeLength / record->totalLength));
    // Uploading, failed and paused rows are never given the select mark here.
    if (state != TAVOFileInfo::Uploading && state != TAVOFileInfo::UploadFailed && state != TAVOFileInfo::Paused)
        cell->setShowSelectView(inSelectMode_);
    showSeparatorLine(cell, ip.row != 0, ip, table);
    // The first row has no top line, so the call above leaves its bottom
    // line as a reused cell had it: a line under it only when it is also
    // the last row.
    if (ip.row == 0) showBottomSeperatorLine(cell, table.numberOfRowsInSection(ip.section) == 1);
    // Swipe buttons are closed on each bind, so a reused cell does not appear already swiped open.
    cell->setCellHeight(TAVOFileInfoCell::kRowHeight);
    cell->hideUtilityButtonsAnimated(false);
    return cell;
}

void TAVOOnlineViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    tapRow(ip.row);
}

// The selection toggle comes first: in select mode a tap never opens a folder or starts a
// transfer.
void TAVOOnlineViewController::tapRow(long row) {
    if (row < 0 || row >= static_cast<long>(onLineItems_.size())) return;
    auto record = onLineItems_[static_cast<std::size_t>(row)];
    if (inSelectMode_) {
        record->isSelected = !record->isSelected;
        // Re-checks the download button, since a chosen folder disables it.
        checkCanDownloadInSelectMode();
        onLineTableView_->reloadRowsAtIndexPaths({ui::IndexPath::indexPathForRow(row, 0)}, ui::TableViewRowAnimation::None);
        changeNavBarTextOfItems(onLineItems_);
        return;
    }
    // fileType 0 entries are treated as folders: a tap descends into them by name.
    if (record->fileType == 0) {
        addNodes(record->fileName);
        return;
    }
    switch (record->state) {
        case TAVOFileInfo::Idle: {
            auto alert = MAAlertView::create(TAVOLocalizedString("dialog reminder"), TAVOLocalizedString("确定要下载该文件吗?"));
            alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel, nullptr);
            auto weak = std::weak_ptr<TAVOOnlineViewController>(self<TAVOOnlineViewController>());
            // The record is captured, so the checks run against the tapped row even if the list
            // has changed before the user confirms. The download gets a copy, and the row's own
            // record is not handed over.
            alert->addButtonWithTitle(TAVOLocalizedString("sure"), MAAlertViewButtonTypeDefault, [weak, record](const MAAlertViewPtr&) {
                auto self = weak.lock();
                if (!self) return;
                if (!self->checkCanDownload(record->totalLength)) self->showToast("手机存储空间不足");
                else if (record->isBigFile) self->showToast("文件太大，无法下载");
                else self->download({record->copy()});
            });
            alert->show();
            break;
        }
        // Tapping a paused upload resumes it and tapping a running one pauses it. Waiting, failed
        // and other states do nothing.
        case TAVOFileInfo::Paused: uploads_->doResumePauseFile(record); break;
        case TAVOFileInfo::Uploading: uploads_->doPauseFile(record); break;
        default: break;
    }
}

// Downloading is allowed when the byte count is strictly below what getTotalDiskSpaceInBytes
// reports.
bool TAVOOnlineViewController::checkCanDownload(double bytes) const {
    return bytes < TAVOFileCommonUtility::getTotalDiskSpaceInBytes();
}

void TAVOOnlineViewController::download(const std::vector<TAVOFileInfoPtr>& records) {
    // Downloads are handed to host() when there is one; with no host they are dropped without
    // notice.
    if (auto h = host()) h->addDownloads(records);
}

// Records of other folders are ignored. The row is found by pointer identity, so a record replaced
// by a new listing no longer matches.
void TAVOOnlineViewController::uploadQueueProgress(const TAVOFileInfoPtr& record, double progress) {
    if (!isCurrentDir(record)) return;
    auto it = std::find(onLineItems_.begin(), onLineItems_.end(), record);
    if (it == onLineItems_.end()) return;
    const auto row = static_cast<long>(it - onLineItems_.begin());
    auto cell = std::dynamic_pointer_cast<TAVOFileInfoCell>(onLineTableView_->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0)));
    if (!cell) return;
    cell->progressView()->setProgress(static_cast<float>(progress));
    // progress is scaled to a percentage with one decimal: 0.4567 gives "45.7%".
    cell->rightProgressLB()->setText(ns::format("%.1f%%", progress * 100));
}

bool TAVOOnlineViewController::isCurrentDir(const TAVOFileInfoPtr& record) const {
    return currentDir_ && record && record->parentPath == currentDir_->filePath;
}

// ---- navigation ----

unsigned TAVOOnlineViewController::numberOfNodesInTreeView(TAVOHTreeView&) { return static_cast<unsigned>(treeNodes_.size()); }

TAVOTreeCellPtr TAVOOnlineViewController::cellForRowAtIndex(TAVOHTreeView&, unsigned index) {
    auto cell = TAVOFolderTreeCell::create();
    // Node 0 always shows kRootNodeText in place of its stored text.
    cell->bindModel(index == 0 ? kRootNodeText : treeNodes_[index]);
    return cell;
}

double TAVOOnlineViewController::widthForRowAtIndex(TAVOHTreeView&, unsigned index) {
    const std::string text = index == 0 ? kRootNodeText : treeNodes_[index];
    // Each strip cell is as wide as its text in the 16pt system font plus 25 points of padding.
    return ui::Font::systemFontOfSize(16).sizeOfString(text).width + 25;
}

// Joins the nodes with "/", adds a trailing "/" and drops the first character, which relies on
// node 0 being "/". ["/"] gives "//", which becomes "/", and ["/","a","b"] gives "//a/b/", which
// becomes "/a/b/". An empty list yields "".
std::string TAVOOnlineViewController::pathOfNodes() const {
    std::string joined;
    for (std::size_t i = 0; i < treeNodes_.size(); ++i) joined += (i ? "/" : "") + treeNodes_[i];
    joined += "/";
    return joined.substr(1);
}

void TAVOOnlineViewController::addNodes(const std::string& name) {
    // The strip is faded in and the table moved below it only on the first descent, while the
    // strip is still hidden.
    if (folderTreeView_->alpha() == 0) {
        auto strip = folderTreeView_;
        auto table = onLineTableView_;
        const cg::Size size = view()->bounds().size;
        ui::ViewAnimation::animate(kNavigationSlide, 0, ui::ViewAnimationOptionCurveLinear, [strip, table, size] {
            strip->setAlpha(1);
            table->setFrame(cg::RectMake(0, kStripHeight, size.width, size.height - kStripHeight));
        });
    }
    treeNodes_.push_back(name);
    folderTreeView_->reloadData();
    getFiles(pathOfNodes());
    // folderSelectedIndex_ counts the descents, so it stays equal to the last node's index as long
    // as it starts at 0 with one node.
    ++folderSelectedIndex_;
}

// Indexes past the last node are ignored.
void TAVOOnlineViewController::removeNodesAtIndex(unsigned index) {
    if (index >= treeNodes_.size()) return;
    // Going back to the root resets the nodes to ["/"]. The root is listed only after the strip
    // has faded out and the table has filled the page again, and only when the strip was fully
    // visible.
    if (index == 0) {
        treeNodes_ = {"/"};
        folderTreeView_->reloadData();
        folderSelectedIndex_ = 0;
        if (folderTreeView_->alpha() == 1) {
            auto strip = folderTreeView_;
            auto table = onLineTableView_;
            const cg::Rect bounds = view()->bounds();
            auto weak = std::weak_ptr<TAVOOnlineViewController>(self<TAVOOnlineViewController>());
            ui::ViewAnimation::animate(
                kNavigationSlide, 0, ui::ViewAnimationOptionCurveLinear,
                [strip, table, bounds] {
                    strip->setAlpha(0);
                    table->setFrame(bounds);
                },
                [weak](bool) {
                    if (auto self = weak.lock()) self->getFiles("/");
                });
        }
        return;
    }
    // Tapping the node already shown does nothing. Otherwise the nodes after the tapped one are
    // cut away and that path is listed.
    if (index == folderSelectedIndex_) return;
    treeNodes_.resize(index + 1);
    folderTreeView_->reloadData();
    getFiles(pathOfNodes());
    folderSelectedIndex_ = index;
}

// ---- select mode ----

void TAVOOnlineViewController::selectMore() {
    // Entering select mode twice would stack bars, so repeats are ignored and any old bar is
    // removed first.
    if (inSelectMode_) return;
    inSelectMode_ = true;
    onLineTableView_->reloadData();
    if (operationView_) operationView_->removeFromSuperview();
    const double width = view()->bounds().size.width;
    // On the page's bottom edge rather than at a fixed height, the list
    // ending above it.
    operationView_ = ui::View::create(selectBarFrame(width));
    operationView_->setAutoresizingMask(kSelectBarResizing);
    fitList(onLineTableView_, true);
    operationView_->setBackgroundColor(ui::Color::rgb255(42, 47, 47));
    // Two equal buttons with 30-point margins and a 30-point gap. For a width of 320 each is 115
    // wide, at x 30 and x 175.
    const double buttonWidth = (width - 90) / 2;
    auto makeButton = [&](const char* title, double x, const char* normal, const char* pressed, ui::Color color) {
        auto button = ui::Button::create(cg::RectMake(x, 7.5, buttonWidth, 35));
        if (auto image = ui::Image::imageNamed(normal))
            button->setBackgroundImage(image->stretchableImageWithLeftCapWidth(8, 8), ui::ControlStateNormal);
        if (auto image = ui::Image::imageNamed(pressed))
            button->setBackgroundImage(image->stretchableImageWithLeftCapWidth(8, 8), ui::ControlStateHighlighted);
        button->setTitle(std::string(title), ui::ControlStateNormal);
        button->setTitleColor(color, ui::ControlStateNormal);
        button->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
        operationView_->addSubview(button);
        return button;
    };
    downloadOperationBtn_ = makeButton("下载", 30, "public_btn02", "public_btn02_pre", ui::Color::blackColor());
    deleteOperatoinBtn_ = makeButton("删除", buttonWidth + 60, "public_btn03", "public_btn03_pre", ui::Color::whiteColor());
    downloadOperationBtn_->addTarget(self<TAVOOnlineViewController>(), &TAVOOnlineViewController::downloadBtnClick,
                                     "downloadBtnClick", ui::ControlEventTouchUpInside);
    deleteOperatoinBtn_->addTarget(self<TAVOOnlineViewController>(), &TAVOOnlineViewController::deleteBtnClick,
                                   "deleteBtnClick", ui::ControlEventTouchUpInside);
    view()->addSubview(operationView_);
    auto bar = operationView_;
    // The bar is slid left by one page width into view, so selectBarFrame has to place it one
    // width to the right.
    ui::ViewAnimation::animate(kNavigationSlide, [bar, width] {
        cg::Rect f = bar->frame();
        f.origin.x -= width;
        bar->setFrame(f);
    });
}

// The bar is slid off to the right and kept in the view. The next selectMore removes it before
// building a new one.
void TAVOOnlineViewController::cancelSelect() {
    if (!inSelectMode_) return;
    inSelectMode_ = false;
    const double width = view()->bounds().size.width;
    if (auto bar = operationView_) {
        ui::ViewAnimation::animate(kNavigationSlide, [bar, width] {
            cg::Rect f = bar->frame();
            f.origin.x = width;
            bar->setFrame(f);
        });
    }
    fitList(onLineTableView_, false);
    // Leaving select mode clears every record's isSelected, so later downloads and deletes do not
    // see old choices.
    deSelectAll();
}

void TAVOOnlineViewController::selectAll() {
    TAVOFileSelectViewController::selectAll();
    // Every row is marked, including folders and uploads; checkCanDownloadInSelectMode then
    // disables download if any folder is among them.
    for (const auto& r : onLineItems_) r->isSelected = true;
    onLineTableView_->reloadData();
    checkCanDownloadInSelectMode();
    changeNavBarTextOfItems(onLineItems_);
}

void TAVOOnlineViewController::deSelectAll() {
    TAVOFileSelectViewController::deSelectAll();
    for (const auto& r : onLineItems_) r->isSelected = false;
    onLineTableView_->reloadData();
    changeNavBarTextOfItems(onLineItems_);
}

void TAVOOnlineViewController::checkCanDownloadInSelectMode() {
    const bool folderChosen = std::any_of(onLineItems_.begin(), onLineItems_.end(),
                                          [](const TAVOFileInfoPtr& r) { return r->isSelected && r->fileType == 0; });
    reDrawOperationUI(!folderChosen);
}

// The download button is dimmed to 0.3 alpha rather than hidden, and nothing happens before select
// mode has built it.
void TAVOOnlineViewController::reDrawOperationUI(bool enabled) {
    if (!downloadOperationBtn_) return;
    downloadOperationBtn_->setEnabled(enabled);
    downloadOperationBtn_->setAlpha(enabled ? 1.0 : 0.3);
}

// The space check adds up every selected row, folders included, before any row is filtered out.
void TAVOOnlineViewController::downloadBtnClick() {
    double total = 0;
    for (const auto& r : onLineItems_)
        if (r->isSelected) total += r->totalLength;
    if (!checkCanDownload(total)) {
        showToast("手机存储空间不足");
        return;
    }
    std::vector<TAVOFileInfoPtr> copies;
    bool tooBig = false;
    for (const auto& r : onLineItems_) {
        // Only fileType 1 rows are downloaded, so folders and any other types are skipped.
        if (!r->isSelected || r->fileType != 1) continue;
        // As for one file: a file the router cannot size is left out.
        if (r->isBigFile) {
            tooBig = true;
            continue;
        }
        // The original row is reset to Idle before it is copied, so the copy starts as a plain
        // download.
        r->state = TAVOFileInfo::Idle;
        copies.push_back(r->copy());
    }
    if (copies.empty()) {
        // When nothing is left, the big-file message wins over the ask-to-select message if a big
        // file was the reason.
        showToast(tooBig ? "文件太大，无法下载" : TAVOLocalizedString("select file"));
        return;
    }
    download(copies);
    gotoMode(0);
    onLineTableView_->reloadData();
}

// Collects selected rows of any type, folders included, and sends them through the same confirm,
// password and router steps as a single delete.
void TAVOOnlineViewController::deleteBtnClick() {
    std::vector<TAVOFileInfoPtr> chosen;
    for (const auto& r : onLineItems_)
        if (r->isSelected) chosen.push_back(r);
    if (chosen.empty()) {
        showToast(TAVOLocalizedString("select file"));
        return;
    }
    auto weak = std::weak_ptr<TAVOOnlineViewController>(self<TAVOOnlineViewController>());
    doDeleteFiles(chosen, [weak, chosen](bool deleted) {
        auto self = weak.lock();
        if (!self) return;
        if (deleted) {
            // Uploads among them are over: their queue and stored records go too.
            for (const auto& r : chosen) {
                if (r->state == TAVOFileInfo::Uploading || r->state == TAVOFileInfo::Waiting) self->uploads_->doDeleteWaitingFile(r);
                if (r->state == TAVOFileInfo::Paused)
                    TAVOFileManager::sharedInstance()->deleteFileInfo(r, TAVOFileManager::Stop, TAVOFileManager::Upload, r->parentPath);
                if (r->state == TAVOFileInfo::UploadFailed)
                    TAVOFileManager::sharedInstance()->deleteFileInfo(r, TAVOFileManager::Fail, TAVOFileManager::Upload, r->parentPath);
            }
        }
        // Mode 0 is entered whether or not the delete went through, including after a cancel is
        // answered with false.
        self->gotoMode(0);
    });
}

// ---- deleting ----

void TAVOOnlineViewController::swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SlideTableViewCell& cell,
                                                                                        std::size_t index) {
    cell.hideUtilityButtonsAnimated(true);
    auto fileCell = dynamic_cast<TAVOFileInfoCell*>(&cell);
    if (!fileCell) return;
    // Index 0 switches to mode 1, the multi-select entry, and index 1 deletes the swiped row's
    // record.
    if (index == 0) gotoMode(1);
    else if (index == 1) doCharmDeleteFile(fileCell->fileInfo());
}

void TAVOOnlineViewController::cellDeleteFileInfo(TAVOFileInfoCell&, const TAVOFileInfoPtr& info) { doCharmDeleteFile(info); }

// Removes by pointer identity, so a record is only found while the row still holds that exact
// pointer.
void TAVOOnlineViewController::removeRow(const TAVOFileInfoPtr& record) {
    onLineItems_.erase(std::remove(onLineItems_.begin(), onLineItems_.end(), record), onLineItems_.end());
    onLineTableView_->reloadData();
}

// The row's state decides how it goes. A waiting upload is only dropped from the queue and the
// list, with no dialog and no router call. Uploads that have data on the router, and plain files,
// go through doDeleteFiles.
void TAVOOnlineViewController::doCharmDeleteFile(const TAVOFileInfoPtr& record) {
    if (!record) return;
    auto weak = std::weak_ptr<TAVOOnlineViewController>(self<TAVOOnlineViewController>());
    switch (record->state) {
        case TAVOFileInfo::Waiting:
            uploads_->doDeleteWaitingFile(record);
            removeRow(record);
            break;
        case TAVOFileInfo::Uploading:  // paused while the delete is asked: see doDeleteOnlineFile
        case TAVOFileInfo::Paused:
        case TAVOFileInfo::UploadFailed:
            doDeleteFiles({record}, [weak, record](bool deleted) {
                auto self = weak.lock();
                if (!self || !deleted) return;
                // The stored list to clean is picked from the state when the reply comes: Paused
                // uses Stop, any other state uses Fail.
                const int kind = record->state == TAVOFileInfo::Paused ? TAVOFileManager::Stop : TAVOFileManager::Fail;
                TAVOFileManager::sharedInstance()->deleteFileInfo(record, kind, TAVOFileManager::Upload, record->parentPath);
                self->removeRow(record);
            });
            break;
        case TAVOFileInfo::Idle:
            doDeleteFiles({record}, [weak, record](bool deleted) {
                auto self = weak.lock();
                if (self && deleted) self->removeRow(record);
            });
            break;
        default:
            break;
    }
}

// Two dialogs in turn, and done is called only if the password is accepted; cancelling either one
// never calls done. The password is compared here with the current router's admin password, and an
// empty or missing stored password always fails.
void TAVOOnlineViewController::doDeleteFiles(const std::vector<TAVOFileInfoPtr>& records, std::function<void(bool)> done) {
    auto alert = MAAlertView::create(TAVOLocalizedString("dialog reminder"), TAVOLocalizedString("确定要删除这些文件吗?"));
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel, nullptr);
    auto weak = std::weak_ptr<TAVOOnlineViewController>(self<TAVOOnlineViewController>());
    alert->addButtonWithTitle(TAVOLocalizedString("sure"), MAAlertViewButtonTypeDefault, [weak, records, done](const MAAlertViewPtr&) {
        auto self = weak.lock();
        if (!self) return;
        auto password = MAPasswordAlertView::create("请输入管理密码");
        password->psw()->setPlaceholder(TAVOLocalizedString("placeholder for login router"));
        password->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel,
                                     [](const MAPasswordAlertViewPtr& a) {
                                         a->dismissAnimated(true);
                                         return std::string();
                                     });
        password->addButtonWithTitle(TAVOLocalizedString("sure"), MAAlertViewButtonTypeDefault,
                                     [weak, records, done](const MAPasswordAlertViewPtr& a) {
                                         auto router = TAVOAccountFacade::shared() ? TAVOAccountFacade::shared()->currentRouter() : nullptr;
                                         const std::string stored = router ? router->adminPsw() : std::string();
                                         if (stored.empty() || a->password() != stored) return std::string(kWrongPassword);
                                         if (auto self = weak.lock()) self->doDeleteOnlineFile(records, done);
                                         a->dismissAnimated(true);
                                         return std::string();
                                     });
        password->show();
    });
    alert->show();
}

// Builds one delete command holding every record's full path, parentPath followed by fileName, so
// "/a/" and "b.txt" give "/a/b.txt".
void TAVOOnlineViewController::doDeleteOnlineFile(const std::vector<TAVOFileInfoPtr>& records, std::function<void(bool)> done) {
    auto command = TAVODeleteFileCommand::create();
    for (const auto& r : records) {
        const std::string path = r->parentPath + r->fileName;
        // ";" separates the names on the router: such a name would delete
        // other files, so the whole delete is refused.
        if (path.find(';') != std::string::npos) {
            // done(false) is called before the toast and no command is sent, so no record in the
            // batch is touched.
            if (done) done(false);
            showToast(kDeleteFailed);
            return;
        }
        command->fileNames.push_back(path);
    }
    // A running upload pauses before its file goes, so no late chunk makes
    // the file again; paused, it stays resumable until the router confirms
    // the delete (a refused delete loses nothing).
    for (const auto& r : records)
        if (r->state == TAVOFileInfo::Uploading) uploads_->doPauseFile(r);
    auto weak = std::weak_ptr<TAVOOnlineViewController>(self<TAVOOnlineViewController>());
    TAVOCommonService::localService()->sendCommand(
        command, 0, TAVODeleteFileParser::create(),
        [weak, done](const ns::Value& result) {
            auto self = weak.lock();
            if (!self) return;
            // Only a numeric result of 0 counts as success. Success reports to done first and then
            // re-lists the folder, so rows removed in done are soon replaced by the router's list
            // anyway.
            if (result.isNumber() && result.intValue() == 0) {
                if (done) done(true);
                self->refreshData();
            } else {
                if (done) done(false);
                self->showToast(kDeleteFailed);
            }
        },
        [weak, done](const TAVOErrorPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            // A transport error reports failure to done and shows the error, not the delete toast.
            if (done) done(false);
            self->showError(error);
        });
}

// ---- uploads ----

void TAVOOnlineViewController::doAddWaitingItems(const std::vector<TAVOFileInfoPtr>& records) {
    // Without an open folder there is no place to upload to.
    if (!currentDir_) {
        showToast(kNoFolderMessage);
        return;
    }
    // The queue gets a copy of the current rows, and the upload target is the open folder's path.
    std::vector<TAVOFileInfoPtr> shown = onLineItems_;
    uploads_->doAddWaitingItems(records, shown, currentDir_->filePath);
}

// ---- banners ----

void TAVOOnlineViewController::setShowUSBStatus(bool show) {
    showUSBStatus_ = show;
    TAVOFileSelectViewController::setNoData(false);
    if (!isViewLoaded()) return;
    onLineTableView_->setHidden(show);
    statusImageView()->setHidden(!show);
    statusLB()->setHidden(!show);
    // The empty-folder picture and text are hidden while the banner is shown, so the two states
    // never overlap.
    if (show) {
        noFileImageView()->setHidden(true);
        noFileLB()->setHidden(true);
    }
}

// Removes the running fill layer, if any, so each banner change starts without an animation.
void TAVOOnlineViewController::clearBannerAnimation() {
    if (bannerFill_) bannerFill_->removeFromSuperlayer();
    bannerFill_ = nullptr;
}

void TAVOOnlineViewController::showBanner(const char* image, const char* text) {
    statusImageView()->setImage(ui::Image::imageNamed(image));
    statusLB()->setText(text);
}

// Each banner below clears the previous fill first, so only usbInsert leaves an animation running.
void TAVOOnlineViewController::usbNotInsert() {
    clearBannerAnimation();
    showBanner("sharefile_usbno", "未发现USB设备");
}

void TAVOOnlineViewController::remoteNotUseUSBTip() {
    clearBannerAnimation();
    showBanner("sharefile_nowifi", "当前为远程管理，无法使用USB功能");
}

void TAVOOnlineViewController::connectWiFi() {
    clearBannerAnimation();
    showBanner("sharefile_nowifi", "请连接WiFi");
}

void TAVOOnlineViewController::usbInsert() {
    clearBannerAnimation();
    showBanner("sharefile_usbno", "发现USB设备,正在读取...");
    // A green fill rises inside the disk's outline while it is read.
    const cg::Size size = statusImageView()->bounds().size;
    // The holder is masked by the disk image, so the green fill shows only inside the icon's
    // outline.
    auto holder = ca::Layer::create();
    holder->setFrame(cg::RectMake(0, 0, size.width, size.height));
    auto mask = ca::Layer::create();
    auto maskImage = ui::Image::imageNamed("sharefile_usbmask");
    // Where the icon itself is drawn (fitted), so the fill covers its disk.
    mask->setFrame(aspectFitRect(maskImage ? maskImage->size() : size, cg::RectMake(0, 0, size.width, size.height)));
    mask->setContents(maskImage);
    holder->setMask(mask);
    auto fill = ca::Layer::create();
    fill->setBackgroundColor(ui::Color::rgb255(26, 202, 69));
    // Anchored at its bottom centre and placed at the bottom edge, so a growing height rises
    // upward from the base.
    fill->setAnchorPoint({0.5, 1.0});
    fill->setBounds(cg::RectMake(0, 0, size.width, 0));
    fill->setPosition({size.width / 2, size.height});
    holder->addSublayer(fill);
    // The whole bounds, whose size is what changes: the form every layer
    // presentation (the window's and the pictures') plays.
    auto rise = ca::BasicAnimation::animationWithKeyPath("bounds");
    rise->fromValue = cg::RectMake(0, 0, size.width, 0);
    rise->toValue = cg::RectMake(0, 0, size.width, size.height);
    rise->duration = 2.0;
    // Kept in its final state and not removed on completion, so between repeats the fill does not
    // jump back to its model bounds of zero height.
    rise->fillMode = ca::FillMode::Forwards;
    rise->removedOnCompletion = false;
    rise->repeatCount = 2147483648.0;
    fill->addAnimation(rise, "animation_bounds");
    statusImageView()->layer()->addSublayer(holder);
    // Held so clearBannerAnimation can remove the holder and stop the fill when the banner
    // changes.
    bannerFill_ = holder;
}
