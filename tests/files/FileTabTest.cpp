// The file tab with its two pages, driven as a person would against the
// emulated router on the home network: the USB status polled every 5 s and
// its banners, the size line, browsing with the path strip, a download
// handed to the downloaded-files page, a delete behind the admin password,
// select mode, unmounting, and the picker intake's free-room check.
#include <gtest/gtest.h>

#include <filesystem>

#include "emulator/UsbFaultPlan.h"
#include "files/TAVOFileBrowserViewController.h"
#include "files/MPImagePickerController.h"
#include "platform/ui/ActionSheet.h"
#include "files/TAVOFileManager.h"
#include "files/TAVOFileScreens.h"
#include "files/TAVOUploadQueue.h"
#include "emulator/CallFault.h"
#include "uikit/MAAlertView.h"
#include "widgets/MAPasswordAlertView.h"
#include "platform/foundation/URL.h"
#include "platform/ui/AssetsLibrary.h"
#include "tests/files/FilesFixture.h"
#include "widgets/TAVOScreenClassRegistry.h"
#include "widgets/UITableViewCellSeperator.h"

namespace fs = std::filesystem;

namespace keelbox::test {
namespace {

class FileTabTest : public FilesAppTest {
protected:
    // Each open sets the USB plan first: the statuses answered in turn, and a disk of 8·1048576
    // KiB (8 GiB) with 3·1048576 + 524288 KiB (3.5 GiB) free, which the size line shows as 8.0GB
    // and 3.5GB.
    void open(std::deque<int> statuses = {}) {
        emulator::UsbFaultPlan plan;
        plan.statusSequence = std::move(statuses);
        plan.totalKiB = 8 * 1048576;
        plan.freeKiB = 3 * 1048576 + 524288;
        commands().setUsbFaults(plan);
        tab = TAVOFileBrowserViewController::create();
        app.push(tab);
        // Laying out at once gives the pages their frames before any banner or row is checked.
        tab->view()->layoutIfNeeded();
    }
    // Every status poll sent has had its answer handled (taken, or dropped
    // as stale). The router answers on several threads, so the clock moves
    // only after this: a poll still out when the next one goes could be
    // answered after it.
    bool statusAnswered() { return screen().waitUntil([&] { return tab->statusPollsOut() == 0; }); }
    // The status polls that reached the router.
    int statusPolls() {
        // Counts from the router's call log, so a held poll or one whose answer was dropped still
        // counts.
        int n = 0;
        for (const auto& call : app.peers().router().calls())
            if (call.cmd == "usb.getStatus") ++n;
        return n;
    }
    bool listed(const std::string& name) {
        // The router-disk page's current rows, which hold stored uploads as well as listed
        // entries.
        const auto& rows = tab->onlineVC()->onLineItems();
        return std::any_of(rows.begin(), rows.end(), [&](const TAVOFileInfoPtr& r) { return r->fileName == name; });
    }
    long rowOf(const std::string& name) {
        const auto& rows = tab->onlineVC()->onLineItems();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->fileName == name) return static_cast<long>(i);
        return -1;
    }
    bool waitListed(const std::string& name) {
        // A name counts as listed only once loading has ended; the extra wait covers the fade
        // before the next step.
        const bool shown = app.screen().waitUntil([&] { return listed(name) && !tab->onlineVC()->loading(); });
        app.screen().wait(0.6);  // the loading panel fades out
        return shown;
    }
    ScreenDriver& screen() { return app.screen(); }
    // Picks a 2 MiB clip for the open root folder and waits until its upload
    // runs; the running record, or nullptr when it never ran.
    TAVOFileInfoPtr startUploadingClip() {
        // Needs a ready disk and an open folder, without which the intake is refused, so nullptr
        // is returned instead.
        if (!screen().waitUntil([&] { return tab->currentStatus() == 1 && tab->onlineVC()->currentDir(); })) return nullptr;
        const fs::path clip = fs::path(sandboxHome()) / "Pictures" / "clip.mp4";
        // The clip is written under the sandbox home and handed over as a picker result with its
        // URL, size and name.
        const std::string bytes = filePayload(2 * 1048576 + 17);
        writeWholeFile(clip, bytes);
        tab->mpImagePickerControllerDidFinishPickingMediaWithInfo(
            *MPImagePickerController::initImagePicker(),
            {ns::Dictionary{{kMPPickerFileURLKey, ui::AssetsLibrary::urlForPath(clip.string())},
                            {kMPPickerFileSizeKey, static_cast<std::int64_t>(bytes.size())},
                            {kMPPickerDataNameKey, "clip.mp4"}}});
        // The upload queue is taken once; the wait ends when it has a running item.
        auto uploads = tab->onlineVC()->uploads();
        if (!screen().waitUntil([&] { return uploads->running() != nullptr; })) return nullptr;
        return uploads->running();
    }
    // Asks to delete a row's file, confirms, and gives the admin password.
    void deleteWithThePassword(const TAVOFileInfoPtr& record) {
        // Two alerts follow, a confirmation and then the password prompt; each half-second wait
        // lets the next one appear before it is pressed.
        tab->onlineVC()->doCharmDeleteFile(record);
        screen().wait(0.5);
        ASSERT_TRUE(screen().pressAlertButton("OK"));
        screen().wait(0.5);
        ASSERT_TRUE(screen().alert());
        ASSERT_TRUE(screen().alert()->fillTextField(0, kAdminPassword));
        ASSERT_TRUE(screen().pressAlertButton("OK"));
    }
    // Every shown row of the router-disk list has a top line unless it is
    // the first, and a bottom line exactly when it is the last (a reused
    // cell keeps nothing of the row it showed before).
    void expectRowLines() {
        // Layout first, so visibleCells matches the current row count.
        auto table = tab->onlineVC()->onLineTableView();
        table->layoutIfNeeded();
        const long rows = table->numberOfRowsInSection(0);
        for (const auto& cell : table->visibleCells()) {
            auto ip = table->indexPathForCell(cell);
            ASSERT_TRUE(ip);
            // A separator that is missing counts as hidden.
            auto shown = [&](long tag) {
                auto line = findSubView(tag, cell);
                return line && !line->isHidden();
            };
            SCOPED_TRACE("row " + std::to_string(ip->row) + " of " + std::to_string(rows));
            EXPECT_EQ(shown(kTopSeparatorLineTag), ip->row != 0);
            EXPECT_EQ(shown(kBottomSeparatorLineTag), ip->row + 1 == rows);
        }
    }

    TAVOFileBrowserViewControllerPtr tab;
};

TEST_F(FileTabTest, TheTabIsRegisteredByName) {
    // registerAll must run first; the tab is then built from its class name alone and carries the
    // title "USB disk".
    TAVOFileScreens::registerAll();
    auto made = TAVOScreenClassRegistry::create("TAVOFileBrowserViewController");
    ASSERT_TRUE(std::dynamic_pointer_cast<TAVOFileBrowserViewController>(made));
    EXPECT_EQ(std::dynamic_pointer_cast<TAVOFileBrowserViewController>(made)->tabTitle(), "USB disk");
}

TEST_F(FileTabTest, StatusIsPolledEveryFiveSecondsAndDrivesTheBanners) {
    writeWholeFile(disk() / "song.mp3", "la la");
    // The router answers reading, reading, ready, no disk, ready in turn; each 5 s wait lets one
    // more poll go.
    open({2, 2, 1, 0, 1});
    auto online = tab->onlineVC();
    ASSERT_TRUE(statusAnswered());
    ASSERT_EQ(tab->currentStatus(), 2);
    // With status 2 the page shows the reading banner instead of the list, while the size line
    // already shows the disk.
    EXPECT_TRUE(online->showUSBStatus());
    EXPECT_EQ(online->statusLB()->text(), "发现USB设备,正在读取...");
    EXPECT_EQ(tab->usbStatusLB()->text(), "共8.0GB,可用3.5GB");
    EXPECT_EQ(statusPolls(), 1);

    screen().wait(5.0);  // 2 again: nothing changes
    ASSERT_TRUE(statusAnswered());
    EXPECT_EQ(statusPolls(), 2);
    EXPECT_EQ(tab->currentStatus(), 2);
    EXPECT_TRUE(online->showUSBStatus());

    screen().wait(5.0);  // ready: the list
    ASSERT_TRUE(statusAnswered());
    ASSERT_EQ(tab->currentStatus(), 1) << "after " << statusPolls() << " polls";
    ASSERT_TRUE(waitListed("song.mp3"));
    EXPECT_FALSE(online->showUSBStatus());
    EXPECT_FALSE(online->onLineTableView()->isHidden());
    // Only a ready disk gives the bar its Eject and Upload buttons.
    auto eject = tab->navBar()->leftBarButtonItem();
    auto upload = tab->navBar()->rightBarButtonItem();
    ASSERT_NE(eject, nullptr);
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(eject->currentTitle(), "Eject");
    EXPECT_EQ(upload->currentTitle(), "Upload");

    screen().wait(5.0);  // gone
    ASSERT_TRUE(statusAnswered());
    ASSERT_EQ(tab->currentStatus(), 0) << "after " << statusPolls() << " polls";
    EXPECT_EQ(online->statusLB()->text(), "未发现USB设备");
    // With no disk the eject button goes and the size line falls to zero.
    EXPECT_FALSE(tab->navBar()->leftBarButtonItem());
    EXPECT_EQ(tab->usbStatusLB()->text(), "共0.0GB,可用0.0GB");

    screen().wait(5.0);  // back: the list is loaded again
    ASSERT_TRUE(statusAnswered());
    ASSERT_EQ(tab->currentStatus(), 1) << "after " << statusPolls() << " polls";
    ASSERT_TRUE(waitListed("song.mp3"));
    // Five polls: one on opening, then one per 5 s wait.
    EXPECT_EQ(statusPolls(), 5);

    // Router events 2 and 4 poll once each and keep one timer.
    tab->handleGlobalRouterEvent(1);
    tab->handleGlobalRouterEvent(3);
    ASSERT_TRUE(statusAnswered());
    EXPECT_EQ(statusPolls(), 5);
    tab->handleGlobalRouterEvent(2);
    tab->handleGlobalRouterEvent(4);
    ASSERT_TRUE(statusAnswered());
    EXPECT_EQ(statusPolls(), 7);
    // After them one more poll comes in 5 s and none in the half second after, so only one timer
    // is running.
    screen().wait(5.0);
    ASSERT_TRUE(statusAnswered());
    EXPECT_EQ(statusPolls(), 8);
    screen().wait(0.5);
    ASSERT_TRUE(statusAnswered());
    EXPECT_EQ(statusPolls(), 8);
    EXPECT_EQ(tab->currentStatus(), 1);
}

TEST_F(FileTabTest, AStatusAnswerArrivingLateNeverOverwritesANewerState) {
    writeWholeFile(disk() / "song.mp3", "la la");
    // The first poll is held at the router; it reads the disk only when let
    // go, so it takes the plan's second status.
    auto first = app.peers().newHold();
    // The hold is set before opening, so the very first poll is the one held.
    app.peers().router().setCallFault("usb.getStatus", emulator::CallFault::heldBy(first));
    open({1, 2});
    // Its fault is taken as the call arrives; later polls are answered at once.
    ASSERT_TRUE(screen().waitUntil([&] { return statusPolls() == 1; }));
    // Cleared once the held call has arrived, so the next poll is answered at once and reads
    // status 1 before the held one reads 2.
    app.peers().router().clearCallFaults();
    screen().wait(5.0);  // the second poll: ready, the list
    ASSERT_TRUE(screen().waitUntil([&] { return tab->currentStatus() == 1; }))
        << "status " << tab->currentStatus() << " after " << statusPolls() << " polls";
    ASSERT_TRUE(waitListed("song.mp3"));
    // The stale answer must not undo ready: status stays 1, no banner shows, and the rows and
    // Eject button remain.
    first->release();  // now the first one says "reading"
    ASSERT_TRUE(statusAnswered());
    EXPECT_EQ(tab->currentStatus(), 1);
    EXPECT_FALSE(tab->onlineVC()->showUSBStatus());
    EXPECT_TRUE(listed("song.mp3"));
    auto eject = tab->navBar()->leftBarButtonItem();
    ASSERT_NE(eject, nullptr);
    EXPECT_EQ(eject->currentTitle(), "Eject");

    // A poll still out when the router stops being reached at home answers
    // a state the tab has left: the remote banner stays.
    auto last = app.peers().newHold();
    // The third poll is held the same way; the current router then becomes R2, a remote one, and
    // event 2 makes the tab show the remote banner.
    app.peers().router().setCallFault("usb.getStatus", emulator::CallFault::heldBy(last));
    screen().wait(5.0);
    ASSERT_TRUE(screen().waitUntil([&] { return statusPolls() == 3; }));
    app.peers().router().clearCallFaults();
    auto remote = TAVORouterModel::create();
    remote->router_id = "R2";
    TAVOAccountFacade::shared()->setCurrentRouter(remote);
    tab->handleGlobalRouterEvent(2);
    ASSERT_EQ(tab->onlineVC()->statusLB()->text(), "当前为远程管理，无法使用USB功能");
    // Released after the switch, the old poll's answer is dropped: status stays -1 and the banner
    // and missing eject button hold.
    last->release();
    ASSERT_TRUE(statusAnswered());
    EXPECT_EQ(tab->currentStatus(), -1);
    EXPECT_TRUE(tab->onlineVC()->showUSBStatus());
    EXPECT_EQ(tab->onlineVC()->statusLB()->text(), "当前为远程管理，无法使用USB功能");
    EXPECT_FALSE(tab->navBar()->leftBarButtonItem());
}

TEST_F(FileTabTest, ARemoteRouterShowsTheRemoteBannerAndDoesNotPoll) {
    // With R2 current the tab treats the router as remote: no poll in six seconds, more than one
    // period, and no polling timer.
    auto router = TAVORouterModel::create();
    router->router_id = "R2";
    TAVOAccountFacade::shared()->setCurrentRouter(router);
    open();
    screen().wait(6.0);
    EXPECT_EQ(statusPolls(), 0);
    EXPECT_FALSE(tab->isPolling());
    EXPECT_EQ(tab->onlineVC()->statusLB()->text(), "当前为远程管理，无法使用USB功能");
}

TEST_F(FileTabTest, ABannerShownBeforeThePageIsFramedStandsWhereTheOthersDo) {
    // The remote banner is shown as the tab loads, before the main tab bar
    // gives the tab its height; the USB banners come later, in a framed page.
    auto router = TAVORouterModel::create();
    router->router_id = "R2";
    TAVOAccountFacade::shared()->setCurrentRouter(router);
    open();
    auto online = tab->onlineVC();
    ASSERT_EQ(online->statusLB()->text(), "当前为远程管理，无法使用USB功能");
    // Two frames are tried, with and without a 49-point tab bar, since this banner is placed
    // before the tab has its final height.
    for (const double tabBarHeight : {49.0, 0.0}) {
        SCOPED_TRACE(tabBarHeight);
        const cg::Rect whole = tab->view()->superview()->bounds();
        tab->view()->setFrame(cg::RectMake(0, 0, whole.size.width, whole.size.height - tabBarHeight));
        tab->view()->layoutIfNeeded();
        const cg::Size page = online->view()->bounds().size;
        const cg::Rect picture = online->statusImageView()->convertRectToView(online->statusImageView()->bounds(),
                                                                              online->view());
        // The picture sits 40 points above the page's centre, centred across it, and the caption
        // starts right at its bottom edge.
        EXPECT_DOUBLE_EQ(cg::RectGetMidY(picture), page.height / 2 - 40);
        EXPECT_DOUBLE_EQ(cg::RectGetMidX(picture), page.width / 2);
        const cg::Rect caption = online->statusLB()->convertRectToView(online->statusLB()->bounds(), online->view());
        EXPECT_DOUBLE_EQ(caption.origin.y, cg::RectGetMaxY(picture));
    }
}

TEST_F(FileTabTest, BrowsingWithThePathStrip) {
    writeWholeFile(disk() / "a" / "b" / "deep.txt", "deep");
    writeWholeFile(disk() / "top.txt", "top");
    open();
    auto online = tab->onlineVC();
    ASSERT_TRUE(waitListed("a"));
    // At the root the path strip is hidden (alpha 0); opening a folder shows it.
    EXPECT_EQ(online->folderTreeView()->alpha(), 0);

    ASSERT_TRUE(screen().selectRow(online->onLineTableView(), ui::IndexPath::indexPathForRow(rowOf("a"), 0)));
    ASSERT_TRUE(waitListed("b"));
    EXPECT_EQ(online->currentDir()->filePath, "/a/");
    screen().wait(0.3);
    EXPECT_EQ(online->folderTreeView()->alpha(), 1);
    ASSERT_TRUE(screen().selectRow(online->onLineTableView(), ui::IndexPath::indexPathForRow(rowOf("b"), 0)));
    ASSERT_TRUE(waitListed("deep.txt"));
    EXPECT_EQ(online->currentDir()->filePath, "/a/b/");
    // The strip holds one node per level, the root as "/".
    EXPECT_EQ(online->treeNodes(), (std::vector<std::string>{"/", "a", "b"}));
    expectRowLines();

    // The nodes: the root's text and widths of text + 25.
    online->folderTreeView()->layoutIfNeeded();
    screen().wait(0.3);
    const auto& cells = online->folderTreeView()->cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<TAVOFolderTreeCell>(cells[0])->pathLB()->text(), "根目录");
    EXPECT_DOUBLE_EQ(cells[0]->frame().size.width, ui::Font::systemFontOfSize(16).sizeOfString("根目录").width + 25);

    // The open folder's node does nothing; the root node goes home.
    online->removeNodesAtIndex(2);
    screen().wait(0.3);
    EXPECT_EQ(online->currentDir()->filePath, "/a/b/");
    ASSERT_TRUE(screen().tap(cells[0]));
    screen().wait(0.5);
    ASSERT_TRUE(waitListed("top.txt"));
    expectRowLines();
    EXPECT_EQ(online->currentDir()->filePath, "/");
    EXPECT_EQ(online->treeNodes(), (std::vector<std::string>{"/"}));
    EXPECT_EQ(online->folderTreeView()->alpha(), 0);
    EXPECT_EQ(online->folderSelectedIndex(), 0u);
}

TEST_F(FileTabTest, AFileIsDownloadedToThePhoneAfterAsking) {
    const std::string bytes = filePayload(1048576 + 7);
    writeWholeFile(disk() / "clip.mp4", bytes);
    open();
    auto online = tab->onlineVC();
    ASSERT_TRUE(waitListed("clip.mp4"));
    // Selecting a file row asks first; after OK the downloaded-files page shows the file as its
    // first row once Completed, and the local copy matches byte for byte.
    ASSERT_TRUE(screen().selectRow(online->onLineTableView(), ui::IndexPath::indexPathForRow(rowOf("clip.mp4"), 0)));
    screen().wait(0.5);
    ASSERT_TRUE(screen().alert());
    EXPECT_EQ(screen().alert()->message(), "Download this file?");
    ASSERT_TRUE(screen().pressAlertButton("OK"));
    auto local = tab->localVC();
    ASSERT_TRUE(screen().waitUntil([&] {
        const auto& rows = local->localItems();
        return !rows.empty() && rows[0]->fileName == "clip.mp4" && rows[0]->state == TAVOFileInfo::Completed;
    }, 30));
    EXPECT_EQ(readWholeFile(documents() / "clip.mp4"), bytes);
}

TEST_F(FileTabTest, ADownloadedFileIsOfferedByItsRealPathAndName) {
    const std::string name = "summer notes.txt";
    writeWholeFile(documents() / name, "notes");
    open();
    // Page 1 is the downloaded-files page; loadData rescans Documents, which holds the one file.
    tab->setSelectedIndex(1);
    auto local = tab->localVC();
    local->loadData();
    ASSERT_EQ(local->localItems().size(), 1u);
    ASSERT_TRUE(screen().selectRow(local->localTableView(), ui::IndexPath::indexPathForRow(0, 0)));
    // Selecting the row opens a document interaction menu on the file's absolute path as a file
    // URL, with the name kept, space included.
    auto offered = local->documentInteractionVC();
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->isMenuVisible());
    auto url = ns::URL::URLWithString(offered->URL());
    ASSERT_TRUE(url && url->isFileURL()) << offered->URL();
    EXPECT_EQ(fs::path(url->path()), fs::absolute(documents() / name));
    EXPECT_EQ(readWholeFile(url->path()), "notes");
    EXPECT_EQ(offered->name, name);
}

TEST_F(FileTabTest, DeletingAsksForTheAdminPassword) {
    writeWholeFile(disk() / "old.txt", "old");
    writeWholeFile(disk() / "semi;colon.txt", "x");
    open();
    auto online = tab->onlineVC();
    ASSERT_TRUE(waitListed("old.txt"));
    online->doCharmDeleteFile(online->onLineItems()[static_cast<std::size_t>(rowOf("old.txt"))]);
    screen().wait(0.5);
    ASSERT_TRUE(screen().pressAlertButton("OK"));
    screen().wait(0.5);
    ASSERT_TRUE(screen().alert());
    EXPECT_EQ(screen().alert()->title(), "请输入管理密码");
    // A wrong password shows the error line and leaves the file in place; the right one is then
    // typed into the same prompt, with the error cleared, before OK.
    ASSERT_TRUE(screen().alert()->fillTextField(0, "wrong-password"));
    ASSERT_TRUE(screen().pressAlertButton("OK"));
    screen().wait(0.3);
    auto password = std::dynamic_pointer_cast<MAPasswordAlertView>(MAAlertView::currentAlertView());
    ASSERT_TRUE(password);
    EXPECT_TRUE(password->showErrorInfo());
    EXPECT_TRUE(fs::exists(disk() / "old.txt"));
    password->psw()->setText(kAdminPassword);
    password->setShowErrorInfo(false);
    ASSERT_TRUE(screen().pressAlertButton("OK"));
    ASSERT_TRUE(screen().waitUntil([&] { return !fs::exists(disk() / "old.txt") && !listed("old.txt"); }));

    // A name holding ";" never goes out.
    const auto before = app.peers().router().calls().size();
    ASSERT_NO_FATAL_FAILURE(
        deleteWithThePassword(online->onLineItems()[static_cast<std::size_t>(rowOf("semi;colon.txt"))]));
    screen().wait(0.3);
    ASSERT_TRUE(screen().toast());
    // A name holding ";" gets the failure toast, no usb.deleteFile reaches the router and the file
    // stays.
    EXPECT_EQ(screen().toast()->text, "文件删除失败.");
    EXPECT_TRUE(fs::exists(disk() / "semi;colon.txt"));
    for (std::size_t i = before; i < app.peers().router().calls().size(); ++i)
        EXPECT_NE(app.peers().router().calls()[i].cmd, "usb.deleteFile");
}

// Guards the refused delete: the running upload is paused, not stopped and
// forgotten, while the router is asked, so a refusal leaves it stored and
// resumable. (The confirmed delete is the next test's.)
TEST_F(FileTabTest, ARefusedDeleteOfARunningUploadKeepsItPausedAndResumable) {
    open();
    // The router keeps the first piece waiting, and refuses the delete.
    auto piece = app.peers().newHold();
    // The first uploaded piece is held, so the upload is still running when the delete is asked
    // for, and the router answers the delete with error -1.
    app.peers().router().setCallFault("usb.uploadFile", emulator::CallFault::heldBy(piece));
    app.peers().router().setCallFault("usb.deleteFile", emulator::CallFault::error(-1, "busy"));
    auto upload = startUploadingClip();
    ASSERT_NE(upload, nullptr);
    ASSERT_EQ(upload->state, TAVOFileInfo::Uploading);
    auto online = tab->onlineVC();

    ASSERT_NO_FATAL_FAILURE(deleteWithThePassword(upload));
    ASSERT_TRUE(screen().waitUntil([&] { return screen().toast().has_value(); })) << "the refusal is told";
    // After the refusal the upload is Paused and stored in the stopped-upload list for "/", and
    // its row stays.
    EXPECT_EQ(upload->state, TAVOFileInfo::Paused);
    const auto stored = TAVOUploadQueue::getStopUploadQueueByPath("/");
    ASSERT_EQ(stored.size(), 1u) << "kept for a later run";
    EXPECT_EQ(stored[0]->fileName, "clip.mp4");
    EXPECT_TRUE(listed("clip.mp4"));

    // Its row (the record the list holds now) resumes it on a tap.
    app.peers().router().clearCallFaults();
    piece->release();
    ASSERT_GE(rowOf("clip.mp4"), 0);
    // The row is read again, as the list may hold a different record object than upload; tapping
    // it queues that record, moves it out of Paused and empties the stored list.
    auto shown = online->onLineItems()[static_cast<std::size_t>(rowOf("clip.mp4"))];
    EXPECT_EQ(shown->state, TAVOFileInfo::Paused);
    online->tapRow(rowOf("clip.mp4"));
    const auto queued = online->uploads()->getAllUploadQueue();
    EXPECT_NE(std::find(queued.begin(), queued.end(), shown), queued.end());
    EXPECT_NE(shown->state, TAVOFileInfo::Paused);
    EXPECT_TRUE(TAVOUploadQueue::getStopUploadQueueByPath("/").empty());
    // Waits for the router's pending answers, the released piece among them, before the test ends.
    app.peers().waitUntilAnswered();
}

TEST_F(FileTabTest, AConfirmedDeleteOfARunningUploadLeavesNoPausedRecordBehind) {
    open();
    auto piece = app.peers().newHold();
    // The held first piece keeps the upload running while the delete goes through.
    app.peers().router().setCallFault("usb.uploadFile", emulator::CallFault::heldBy(piece));
    auto upload = startUploadingClip();
    ASSERT_NE(upload, nullptr);
    // What earlier pieces left on the router, for the delete to remove.
    writeWholeFile(disk() / "clip.mp4", "part");

    ASSERT_NO_FATAL_FAILURE(deleteWithThePassword(upload));
    // After a confirmed delete the row disappears, the router's file goes and the pause made for
    // the question leaves no stored record.
    ASSERT_TRUE(screen().waitUntil([&] { return !listed("clip.mp4"); })) << "the deleted upload's row is gone, and stays gone";
    EXPECT_FALSE(fs::exists(disk() / "clip.mp4"));
    EXPECT_TRUE(TAVOUploadQueue::getStopUploadQueueByPath("/").empty()) << "paused for the asking, then forgotten";
    // So the folder listed again shows no paused upload of a file now gone.
    tab->onlineVC()->loadData();
    ASSERT_TRUE(screen().waitUntil([&] { return !tab->onlineVC()->loading(); }));
    EXPECT_FALSE(listed("clip.mp4"));
}

TEST_F(FileTabTest, SelectModeDownloadsFilesButNotFolders) {
    writeWholeFile(disk() / "one.txt", "1");
    writeWholeFile(disk() / "two.txt", "22");
    fs::create_directories(disk() / "folder");
    open();
    auto online = tab->onlineVC();
    ASSERT_TRUE(waitListed("two.txt"));
    // Mode 1 is select mode; the title counts the selected files.
    tab->setCurrentMode(1);
    EXPECT_TRUE(online->inSelectMode());
    EXPECT_EQ(tab->titleLB()->text(), "已选择0个文件");
    // A selected folder disables the download button and dims it to 0.3; unselecting it enables
    // the button again.
    online->tapRow(rowOf("folder"));
    EXPECT_FALSE(online->downloadOperationBtn()->isEnabled());
    EXPECT_DOUBLE_EQ(online->downloadOperationBtn()->alpha(), 0.3);
    online->tapRow(rowOf("folder"));
    EXPECT_TRUE(online->downloadOperationBtn()->isEnabled());
    online->tapRow(rowOf("one.txt"));
    online->tapRow(rowOf("two.txt"));
    EXPECT_EQ(tab->titleLB()->text(), "2 selected");
    // Downloading the two selected files leaves select mode (mode 0) and brings back Eject; both
    // files then arrive in Documents.
    online->downloadBtnClick();
    EXPECT_EQ(tab->currentMode(), 0);
    EXPECT_FALSE(online->inSelectMode());
    auto eject = tab->navBar()->leftBarButtonItem();
    ASSERT_NE(eject, nullptr);
    EXPECT_EQ(eject->currentTitle(), "Eject");
    ASSERT_TRUE(screen().waitUntil([&] { return fs::exists(documents() / "two.txt") && fs::exists(documents() / "one.txt") &&
                                                readWholeFile(documents() / "two.txt") == "22"; }));
}

TEST_F(FileTabTest, PickedMediaNeedsRoomOnTheDisk) {
    open();
    // Waits for a ready disk and an open folder, which the intake needs.
    ASSERT_TRUE(screen().waitUntil([&] { return tab->currentStatus() == 1 && tab->onlineVC()->currentDir(); }));
    const fs::path photo = fs::path(sandboxHome()) / "Pictures" / "p.jpg";
    writeWholeFile(photo, filePayload(3000));
    // The size given with each item, not the file on disk, is what the room check uses here: the
    // 3000-byte photo is offered as 2200000000 bytes.
    auto item = [&](std::int64_t size) {
        return ns::Dictionary{{kMPPickerFileURLKey, ui::AssetsLibrary::urlForPath(photo.string())},
                              {kMPPickerFileSizeKey, size},
                              {kMPPickerDataNameKey, "p.jpg"}};
    };
    // Two large files over 4 GiB together, against 3.5 GiB free: refused whole.
    tab->mpImagePickerControllerDidFinishPickingMediaWithInfo(*MPImagePickerController::initImagePicker(),
                                                              {item(2200000000LL), item(2200000000LL)});
    // 4400000000 bytes against 3758096384 free: the whole pick is refused with the disk-full toast
    // and nothing is queued.
    ASSERT_TRUE(screen().toast());
    EXPECT_EQ(screen().toast()->text, "磁盘存储空间不足");
    EXPECT_TRUE(tab->onlineVC()->uploads()->getAllUploadQueue().empty());

    // An empty pick asks for files to be selected first.
    tab->mpImagePickerControllerDidFinishPickingMediaWithInfo(*MPImagePickerController::initImagePicker(), {});
    ASSERT_TRUE(screen().toast());
    EXPECT_EQ(screen().toast()->text, "Please select files first.");

    // A pick that fits is uploaded, and the router's copy reaches 3000 bytes.
    tab->mpImagePickerControllerDidFinishPickingMediaWithInfo(*MPImagePickerController::initImagePicker(), {item(3000)});
    ASSERT_TRUE(screen().waitUntil([&] { return fs::exists(disk() / "p.jpg") && fs::file_size(disk() / "p.jpg") == 3000; }));
}

TEST_F(FileTabTest, StoredUploadsStandForTheirPartialFiles) {
    writeWholeFile(disk() / "movie.mp4", filePayload(2097152));
    writeWholeFile(disk() / "other.txt", "o");
    // A paused upload is stored with no sizeLength, and a failed one under the fail key (first
    // argument 1), both for "/".
    auto paused = TAVOFileInfo::create();
    paused->fileName = "movie.mp4";
    paused->parentPath = "/";
    paused->fileType = 1;
    paused->state = TAVOFileInfo::Paused;
    paused->totalLength = 5000000;
    TAVOFileManager::sharedInstance()->saveFileInfo(paused, 0, 0, "/");
    auto failed = TAVOFileInfo::create();
    failed->fileName = "lost.jpg";
    failed->parentPath = "/";
    failed->fileType = 1;
    failed->state = TAVOFileInfo::UploadFailed;
    TAVOFileManager::sharedInstance()->saveFileInfo(failed, 1, 0, "/");
    open();
    ASSERT_TRUE(waitListed("other.txt"));
    const auto& rows = tab->onlineVC()->onLineItems();
    // Stored uploads appear as rows beside the listing: the failed one first, then the paused one,
    // then the listed file.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->fileName, "lost.jpg");
    EXPECT_EQ(rows[0]->state, TAVOFileInfo::UploadFailed);
    EXPECT_EQ(rows[1]->fileName, "movie.mp4");
    EXPECT_EQ(rows[1]->state, TAVOFileInfo::Paused);
    EXPECT_EQ(rows[1]->sizeLength, 2097152) << "the router's partial file is the resume offset";
    EXPECT_EQ(rows[2]->fileName, "other.txt");
}

TEST_F(FileTabTest, NoUploadIntakeWithoutAnOpenFolder) {
    // Status 0 means no disk, so no folder is open.
    open({0});
    ASSERT_TRUE(screen().waitUntil([&] { return tab->currentStatus() == 0; }))
        << "status " << tab->currentStatus() << " after " << statusPolls() << " polls";
    auto r = TAVOFileInfo::create();
    r->fileName = "p.jpg";
    r->totalLength = 10;
    // Adding items with no open folder shows the no-folder toast and queues nothing.
    tab->onlineVC()->doAddWaitingItems({r});
    ASSERT_TRUE(screen().toast());
    EXPECT_EQ(screen().toast()->text, TAVOOnlineViewController::kNoFolderMessage);
    EXPECT_TRUE(tab->onlineVC()->uploads()->getAllUploadQueue().empty());
}

TEST_F(FileTabTest, UploadOpensTheSheetWhosePhotoButtonOpensThePicker) {
    writeWholeFile(disk() / "top.txt", "top");
    open();
    ASSERT_TRUE(waitListed("top.txt"));
    // Upload opens one action sheet offering Photos and Videos; its first other button removes the
    // sheet and presents the picker.
    ASSERT_TRUE(screen().tap(tab->navBar()->rightBarButtonItem()));
    screen().wait(0.5);
    ASSERT_EQ(ui::ActionSheet::visibleSheets().size(), 1u);
    auto sheet = ui::ActionSheet::visibleSheets().front();
    ASSERT_TRUE(screen().viewWithText("Photos"));
    ASSERT_TRUE(screen().viewWithText("Videos"));
    ASSERT_TRUE(screen().tap(sheet->buttonViews().at(static_cast<std::size_t>(sheet->firstOtherButtonIndex()))));
    screen().wait(0.5);
    EXPECT_FALSE(sheet->superview());
    // The picker may be presented by the app or by the tab, so both places are searched.
    auto presented = screen().presentedScreens();
    presented.push_back(tab->presentedViewController());
    EXPECT_TRUE(std::any_of(presented.begin(), presented.end(), [](const ui::ViewControllerPtr& c) {
        return std::dynamic_pointer_cast<MPImagePickerController>(c) != nullptr;
    }));
}

TEST_F(FileTabTest, UnmountingAsksThenShowsNoDisk) {
    open();
    ASSERT_TRUE(screen().waitUntil([&] { return tab->currentStatus() == 1; }))
        << "status " << tab->currentStatus() << " after " << statusPolls() << " polls";
    // The left bar button is Eject; after the confirmation the page shows the no-disk banner and
    // the button is gone.
    tab->leftNavItemPressed();
    screen().wait(0.5);
    ASSERT_TRUE(screen().alert());
    EXPECT_EQ(screen().alert()->message(), "Safely remove the USB disk?");
    ASSERT_TRUE(screen().pressAlertButton("OK"));
    ASSERT_TRUE(screen().waitUntil([&] { return tab->onlineVC()->statusLB()->text() == "未发现USB设备"; }));
    EXPECT_TRUE(tab->onlineVC()->showUSBStatus());
    EXPECT_FALSE(tab->navBar()->leftBarButtonItem());
}

}  // namespace
}  // namespace keelbox::test
