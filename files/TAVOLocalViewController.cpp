/*
 * Lists what the download queue and the local file store hold, in one table with state-driven
 * rows. loadData merges queued, failed, paused and stored files into localItems_, which the data
 * source, taps, swipe buttons and deletes all read and change. Queue progress callbacks update
 * visible cells in place. Select mode adds a sliding bottom bar and a selection flag on each row;
 * the host is told of every change through changeNavBarTextOfItems.
 */
#include "files/TAVOLocalViewController.h"

#include <algorithm>

#include "files/TAVOFileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/URL.h"
#include "platform/ui/ViewAnimation.h"
#include "uikit/SlideUtilityButtons.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {
constexpr double kSlideDuration = 0.2;
constexpr const char* kCellIdentifier = "cell";
}  // namespace

void TAVOLocalViewController::viewDidLoad() {
    TAVOFileSelectViewController::viewDidLoad();
    // The queue is made before the table and before the first loadData, which reads its contents.
    downloads_ = TAVODownloadQueue::create();
    downloads_->setDelegate(std::static_pointer_cast<TAVODownloadQueueDelegate>(self<TAVOLocalViewController>()));
    const double width = view()->bounds().size.width;
    localTableView_ = ui::TableView::create(cg::RectMake(0, 0, width, listHeight()));
    localTableView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    localTableView_->setBackgroundColor(ui::Color::clearColor());
    // 0 turns off the table's own separators; showSeparatorLine draws per-row lines instead.
    localTableView_->separatorStyle = 0;
    localTableView_->setRowHeight(TAVOFileInfoCell::kRowHeight);
    localTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self<TAVOLocalViewController>()));
    localTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self<TAVOLocalViewController>()));
    view()->addSubview(localTableView_);
    loadData();
}

void TAVOLocalViewController::doAddWatingItems(const std::vector<TAVOFileInfoPtr>& records) {
    if (!downloads_) return;
    downloads_->addItems(records, localItems_);
    loadData();
}

void TAVOLocalViewController::loadData() {
    auto store = TAVOFileManager::sharedInstance();
    auto files = store->getAllLocalFiles();
    // Before viewDidLoad there is no queue, and the list is built from the store alone.
    const auto queue = downloads_ ? downloads_->queue() : std::vector<TAVOFileInfoPtr>();
    auto paused = store->getFileInfosOfType(TAVOFileManager::Stop, TAVOFileManager::Download, TAVOFileManager::kDownloadsPath);
    auto failed = store->getFileInfosOfType(TAVOFileManager::Fail, TAVOFileManager::Download, TAVOFileManager::kDownloadsPath);
    auto named = [](const std::vector<TAVOFileInfoPtr>& list, const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const TAVOFileInfoPtr& r) { return r->fileName == name; });
    };
    std::vector<TAVOFileInfoPtr> rows;
    for (const auto& file : files) {
        // A stored file is hidden when a queued or failed record has the same name, so each name
        // appears once.
        bool shown = !named(queue, file->fileName) && !named(failed, file->fileName);
        for (const auto& p : paused) {
            if (p->fileName != file->fileName) continue;
            // The partial file is what a resume continues from.
            p->sizeLength = file->sizeLength;
            shown = false;
        }
        if (shown) rows.push_back(file);
    }
    // Keep the selection of rows that stay.
    for (const auto& p : paused) rows.insert(rows.begin(), p);
    // Each insert at the front reverses its group. Example: paused [A, B] then failed [C] give [C,
    // B, A, files…].
    for (const auto& x : failed) rows.insert(rows.begin(), x);
    // Walking the queue backwards while inserting at the front keeps the queue's own order at the
    // top of the list.
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) rows.insert(rows.begin(), *it);
    localItems_ = std::move(rows);
    // localItems_ is updated even before the table exists; the table alone is skipped.
    if (!localTableView_) return;
    if (!localItems_.empty()) {
        setNoData(false);
        localTableView_->reloadData();
    } else {
        // No reload is needed here because the table is hidden while the banner shows.
        setNoData(true);
    }
}

void TAVOLocalViewController::setNoData(bool noData) {
    TAVOFileSelectViewController::setNoData(noData);
    if (localTableView_) localTableView_->setHidden(noData);
}

long TAVOLocalViewController::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(localItems_.size()); }

std::optional<double> TAVOLocalViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return TAVOFileInfoCell::kRowHeight;
}

ui::TableViewCellPtr TAVOLocalViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<TAVOFileInfoCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = TAVOFileInfoCell::create(kCellIdentifier);
        cell->setFileInfoCellDelegate(std::static_pointer_cast<TAVOFileInfoCellDelegate>(self<TAVOLocalViewController>()));
        cell->setBackgroundColor(ui::Color::clearColor());
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        std::vector<ui::ButtonPtr> buttons;
        sl_addUtilityButtonWithColor(buttons, ui::Color::rgb255(199, 199, 204), std::string("多选"));
        sl_addUtilityButtonWithColor(buttons, ui::Color::rgb255(255, 59, 48), std::string("删除"));
        cell->setContainingTableView(std::static_pointer_cast<ui::TableView>(table.self<ui::View>()));
        cell->setRightUtilityButtons(buttons);
        cell->setDelegate(std::static_pointer_cast<SlideTableViewCellDelegate>(self<TAVOLocalViewController>()));
        cell->setCellHeight(TAVOFileInfoCell::kRowHeight);
    }
    // An out-of-range row gets a cell with no record bound to it.
    if (ip.row < 0 || ip.row >= static_cast<long>(localItems_.size())) return cell;
    const auto& record = localItems_[static_cast<std::size_t>(ip.row)];
    cell->bindModel(record);
    const int state = record->state;
    // Only rows outside downloading, failed and paused get their select view switched to match
    // select mode.
    if (state != TAVOFileInfo::Downloading && state != TAVOFileInfo::DownloadFailed && state != TAVOFileInfo::Paused)
        cell->setShowSelectView(inSelectMode_);
    // Example: 25 of 100 units gives progress 0.25. The > 0 check skips rows with no known size.
    if ((state == TAVOFileInfo::Paused || state == TAVOFileInfo::Waiting) && record->totalLength > 0)
        cell->progressView()->setProgress(static_cast<float>(record->sizeLength / record->totalLength));
    showSeparatorLine(cell, ip.row != 0, ip, table);
    // The first row has no top line, so the call above leaves its bottom
    // line as a reused cell had it: a line under it only when it is also
    // the last row.
    if (ip.row == 0) showBottomSeperatorLine(cell, table.numberOfRowsInSection(ip.section) == 1);
    // A reused cell may have been left swiped open; it is closed without animation.
    cell->hideUtilityButtonsAnimated(false);
    return cell;
}

void TAVOLocalViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    tapRow(ip.row);
}

void TAVOLocalViewController::tapRow(long row) {
    if (row < 0 || row >= static_cast<long>(localItems_.size())) return;
    auto record = localItems_[static_cast<std::size_t>(row)];
    // In select mode a tap only toggles that row's flag and updates the title count; it never
    // pauses or opens the file.
    if (inSelectMode_) {
        record->isSelected = !record->isSelected;
        localTableView_->reloadRowsAtIndexPaths({ui::IndexPath::indexPathForRow(row, 0)}, ui::TableViewRowAnimation::None);
        changeNavBarTextOfItems(localItems_);
        return;
    }
    // Outside select mode the action depends on state. Downloading pauses, paused resumes,
    // completed opens the file, and any other state does nothing.
    switch (record->state) {
        case TAVOFileInfo::Downloading: downloads_->pause(record); break;
        case TAVOFileInfo::Paused: downloads_->resume(record); break;
        case TAVOFileInfo::Completed: openFileAtIndex(row); break;
        default: break;
    }
}

void TAVOLocalViewController::openFileAtIndex(long row) {
    auto path = TAVOFileManager::localPathForName(localItems_[static_cast<std::size_t>(row)]->fileName);
    // A file with no local path is not opened.
    if (!path) return;
    documentInteractionVC_ = ui::DocumentInteractionController::interactionControllerWithURL(ns::URL::fileURLWithPath(*path)->absoluteString());
    documentInteractionVC_->setDelegate(
        std::static_pointer_cast<ui::DocumentInteractionControllerDelegate>(self<TAVOLocalViewController>()));
    const cg::Size size = view()->bounds().size;
    // The options menu is anchored to a 10 pt strip along the page's bottom edge.
    documentInteractionVC_->presentOptionsMenuFromRect(cg::RectMake(0, size.height - 10, size.width, 10), view(), true);
}

void TAVOLocalViewController::downloadQueueProgress(const TAVOFileInfoPtr& record, double done, double total) {
    // The row is found by pointer identity, so a record rebuilt by loadData no longer matches and
    // its progress is ignored.
    auto it = std::find(localItems_.begin(), localItems_.end(), record);
    if (it == localItems_.end() || !localTableView_) return;
    const auto row = static_cast<long>(it - localItems_.begin());
    auto cell = std::dynamic_pointer_cast<TAVOFileInfoCell>(localTableView_->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0)));
    // Rows that are off screen have no cell, so there is nothing to update.
    if (!cell) return;
    cell->progressView()->setProgress(static_cast<float>(done / total));
    // Example: 512 of 2048 shows progress 0.25 and "25.0%".
    cell->rightProgressLB()->setText(ns::format("%.1f%%", done / total * 100));
}

void TAVOLocalViewController::swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SlideTableViewCell& cell,
                                                                                       std::size_t index) {
    cell.hideUtilityButtonsAnimated(true);
    auto fileCell = dynamic_cast<TAVOFileInfoCell*>(&cell);
    if (!fileCell) return;
    // Indexes follow the order the buttons were added in cellForRowAtIndexPath: the first enters
    // select mode, the second deletes.
    if (index == 0) gotoMode(1);
    else if (index == 1) doCharmDeleteFile(fileCell->fileInfo());
}

void TAVOLocalViewController::cellDeleteFileInfo(TAVOFileInfoCell&, const TAVOFileInfoPtr& info) { doCharmDeleteFile(info); }

void TAVOLocalViewController::removeRow(const TAVOFileInfoPtr& record) {
    localItems_.erase(std::remove(localItems_.begin(), localItems_.end(), record), localItems_.end());
}

void TAVOLocalViewController::doCharmDeleteFile(const TAVOFileInfoPtr& record) {
    if (!record) return;
    // Records in any state not listed here are left alone, and the table is not reloaded.
    switch (record->state) {
        case TAVOFileInfo::Waiting:
        case TAVOFileInfo::Downloading:
        case TAVOFileInfo::Paused:
        case TAVOFileInfo::DownloadFailed:
        case TAVOFileInfo::Completed:
            downloads_->remove(record);
            removeRow(record);
            break;
        default:
            return;
    }
    // Once the last row is gone, loadData rebuilds the list from the store and queue, and shows
    // the banner if that is empty too.
    if (!localItems_.empty()) localTableView_->reloadData();
    else loadData();
}

void TAVOLocalViewController::selectMore() {
    // A second call would slide the bar again, so repeat calls are ignored.
    if (inSelectMode_) return;
    inSelectMode_ = true;
    localTableView_->reloadData();
    const double width = view()->bounds().size.width;
    // The bar is built once and reused each time select mode starts.
    if (!operationView_) {
        operationView_ = ui::View::create(selectBarFrame(width));
        operationView_->setAutoresizingMask(kSelectBarResizing);
        operationView_->setBackgroundColor(ui::Color::rgb255(42, 47, 47));
        // The button is inset 30 pt on each side and is 35 pt tall in the 50 pt bar: y = (50 − 35)
        // / 2 = 7.5.
        auto button = ui::Button::create(cg::RectMake(30, (kBottomArea - 35) / 2, width - 60, 35));
        if (auto image = ui::Image::imageNamed("public_btn03"))
            button->setBackgroundImage(image->stretchableImageWithLeftCapWidth(8, 8), ui::ControlStateNormal);
        if (auto image = ui::Image::imageNamed("public_btn03_pre"))
            button->setBackgroundImage(image->stretchableImageWithLeftCapWidth(8, 8), ui::ControlStateHighlighted);
        button->setTitle(std::string("删除"), ui::ControlStateNormal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        button->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
        button->addTarget(self<TAVOLocalViewController>(), &TAVOLocalViewController::deleteSelected, "deleteSelected",
                          ui::ControlEventTouchUpInside);
        operationView_->addSubview(button);
        view()->addSubview(operationView_);
    }
    auto bar = operationView_;
    // The bar is reset to the right edge first, so the slide always starts off screen even after
    // the page has resized.
    bar->setFrame(selectBarFrame(width));
    fitList(localTableView_, true);
    // Example: width 320 moves the bar's x from 320 to 0 over 0.2 s.
    ui::ViewAnimation::animate(kSlideDuration, [bar, width] {
        cg::Rect f = bar->frame();
        f.origin.x -= width;
        bar->setFrame(f);
    });
}

void TAVOLocalViewController::cancelSelect() {
    if (!inSelectMode_) return;
    inSelectMode_ = false;
    const double width = view()->bounds().size.width;
    if (auto bar = operationView_) {
        ui::ViewAnimation::animate(kSlideDuration, [bar, width] {
            cg::Rect f = bar->frame();
            // x is set to the width rather than shifted back, so the bar ends off the right edge
            // wherever it was.
            f.origin.x = width;
            bar->setFrame(f);
        });
    }
    fitList(localTableView_, false);
    // Clears every flag and resets the host's title count for the next time select mode starts.
    deSelectAll();
}

void TAVOLocalViewController::selectAll() {
    for (const auto& r : localItems_) r->isSelected = true;
    localTableView_->reloadData();
    changeNavBarTextOfItems(localItems_);
}

void TAVOLocalViewController::deSelectAll() {
    for (const auto& r : localItems_) r->isSelected = false;
    localTableView_->reloadData();
    changeNavBarTextOfItems(localItems_);
}

void TAVOLocalViewController::deleteSelected() {
    // The selected records are collected first because doCharmDeleteFile erases rows from
    // localItems_.
    std::vector<TAVOFileInfoPtr> chosen;
    for (const auto& r : localItems_)
        if (r->isSelected) chosen.push_back(r);
    for (const auto& r : chosen) doCharmDeleteFile(r);
    // Mode 0 goes through the host, whose setCurrentMode calls cancelSelect to slide the bar away.
    gotoMode(0);
}
