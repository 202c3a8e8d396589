// The file manager's states: the file tab's router-disk page (root, a
// folder with the path strip, select mode, each USB banner, the delete
// password), the downloaded-files page, a list of file rows in every
// transfer state, and the photo picker's album list and grid.
#include <chrono>
#include <ctime>
#include <filesystem>

#include "emulator/SamplePhotos.h"
#include "emulator/UsbFaultPlan.h"
#include "files/MPAlbumPickerController.h"
#include "files/MPAssetTablePickerCtroller.h"
#include "files/MPImagePickerController.h"
#include "files/TAVOFileBrowserViewController.h"
#include "files/TAVOFileInfoCell.h"
#include "files/TAVOFileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/LayerPresentation.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "protocol/commands/TAVOFileCommonUtility.h"
#include "platform/ui/ViewController.h"
#include "tests/files/FilesFixture.h"
#include "tests/gallery/GalleryRegistry.h"
#include "tests/gallery/ScreenPicture.h"
#include "widgets/TAVOBaseViewController.h"

namespace fs = std::filesystem;

namespace keelbox::gallery {

namespace {

using test::AppFixture;

// When every file the pictures put on a disk or the phone was last changed
// (2026-12-10 21:45 UTC). The file lists put the newest first, so files
// written as the clock passes a whole second would change places (and
// dates) from one run to the next; at one moment they keep the order the
// disk lists them in.
constexpr std::time_t kFileTime = 1796939100;

// `path`, and everything below it when it is a folder, changed at kFileTime.
void stampFiles(const fs::path& path) {
    // Converts kFileTime through the system clock to the filesystem clock, the type
    // last_write_time takes.
    const auto when = fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(kFileTime));
    // For a folder, every entry below it is stamped first, and then the folder itself.
    if (fs::is_directory(path))
        for (const auto& entry : fs::recursive_directory_iterator(path)) fs::last_write_time(entry.path(), when);
    fs::last_write_time(path, when);
}

// A disk with a few folders and files of several kinds.
void fillDisk(AppFixture& app) {
    // The files go into the emulated router's disk root, so the router lists them as its own.
    const fs::path disk = app.peers().router().commands().disk().root();
    // Five entries of set sizes, 4 MiB, 2 MiB, 12 MiB, 3000 bytes and 250000 bytes, each filled
    // with a single repeated letter. Music and Photos become folders through their paths.
    test::writeWholeFile(disk / "Music" / "song.mp3", std::string(4 * 1024 * 1024, 's'));
    test::writeWholeFile(disk / "Photos" / "beach.jpg", std::string(2 * 1024 * 1024, 'b'));
    test::writeWholeFile(disk / "holiday.mp4", std::string(12 * 1024 * 1024, 'h'));
    test::writeWholeFile(disk / "notes.txt", std::string(3000, 'n'));
    test::writeWholeFile(disk / "report.pdf", std::string(250000, 'r'));
    // Stamped after every write, so each file and folder carries kFileTime and the listing order
    // does not depend on when writes finished.
    stampFiles(disk);
}

// The file tab as a person meets it: in the main tab bar, on its stack.
std::shared_ptr<TAVOFileBrowserViewController> inTab(AppFixture& app) {
    // Shows the file tab's stack in the main tab bar and takes its first controller as the
    // browser. If no stack comes back, or the cast fails, the EXPECT fails and null is returned.
    auto stack = ScreenPicture::showInTab(app, MainTab::Files);
    auto tab = stack ? std::dynamic_pointer_cast<TAVOFileBrowserViewController>(stack->viewControllers().front()) : nullptr;
    EXPECT_TRUE(tab);
    return tab;
}

// statuses becomes the USB fault plan's status sequence, empty by default. The disk's total and
// free sizes are given in KiB: 16 × 1048576 and 9 × 1048576 + 314572.
std::shared_ptr<TAVOFileBrowserViewController> openTab(AppFixture& app, std::deque<int> statuses = {}) {
    EXPECT_TRUE(app.launch());
    test::makeHomeRouterLocal(app);
    emulator::UsbFaultPlan plan;
    plan.statusSequence = std::move(statuses);
    plan.totalKiB = 16 * 1048576;
    plan.freeKiB = 9 * 1048576 + 314572;
    // The plan is set before the tab is shown, so the tab's first USB query already meets it.
    app.peers().router().commands().setUsbFaults(plan);
    // Filled before the tab first lists it.
    fillDisk(app);
    return inTab(app);
}

void openListedTab(AppFixture& app, const std::shared_ptr<TAVOFileBrowserViewController>& tab) {
    // Ready when the tab's status is 1, the online list has items and it has stopped loading. No
    // timeout is passed, so the screen's default wait applies.
    EXPECT_TRUE(app.screen().waitUntil([&] {
        return tab->currentStatus() == 1 && !tab->onlineVC()->onLineItems().empty() && !tab->onlineVC()->loading();
    }));
    app.screen().wait(1.0);
}

// Builds a file record from a name, a transfer state, done and total bytes, and a type that is 1
// unless given. The time is fixed text so the rows look the same every run.
TAVOFileInfoPtr row(const std::string& name, int state, double done, double total, int type = 1) {
    auto r = TAVOFileInfo::create();
    r->fileName = name;
    r->fileType = type;
    r->state = state;
    r->sizeLength = done;
    r->totalLength = total;
    // A file on the phone (completed) is sized by its bytes, as the
    // document-folder scan sizes it; a transfer by its total.
    r->size = TAVOFileCommonUtility::getFileSizeString(static_cast<float>(state == TAVOFileInfo::Completed ? done : total));
    r->time = "2026-12-10 21:45";
    // The logo comes from the name's extension and the type, so a folder passed type 0 may get a
    // different logo from a file.
    r->fileLogoUrl = TAVOFileCommonUtility::getLogoByName(name, type);
    return r;
}

// A list of file rows, one per record, under its own bar.
class RowsScreen : public TAVOBaseViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using TAVOBaseViewController::TAVOBaseViewController;
    // The records shown, one row each in this order. Set them before the screen is shown, since
    // the table reads them as it lays out.
    std::vector<TAVOFileInfoPtr> records;
    // Kept after viewDidLoad so a state can scroll the table it built.
    ui::TableViewPtr table;
    void viewDidLoad() override {
        TAVOBaseViewController::viewDidLoad();
        navBar()->setTitle("Transfers");
        view()->setBackgroundColor(ui::Color::rgb255(248, 248, 248));
        // The table fills the view below the navigation bar: its origin moves down by navBarHeight
        // and its height shrinks by the same amount.
        cg::Rect below = view()->bounds();
        below.origin.y = navBarHeight();
        below.size.height -= below.origin.y;
        auto table = ui::TableView::create(below);
        table->setAutoresizingMask(ui::ViewAutoresizingFlexibleHeight);
        table->separatorStyle = 0;
        table->setRowHeight(TAVOFileInfoCell::kRowHeight);
        table->setBackgroundColor(ui::Color::clearColor());
        // self<RowsScreen>() gives the screen's own shared pointer, cast to each protocol so the
        // table uses this controller as both data source and delegate.
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self<RowsScreen>()));
        table->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self<RowsScreen>()));
        view()->addSubview(table);
        this->table = table;
    }
    // A single list: the section argument is ignored, and each record is one row.
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(records.size()); }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
        // A new cell is made for every row; none are reused.
        auto cell = TAVOFileInfoCell::create("row");
        cell->setCellHeight(TAVOFileInfoCell::kRowHeight);
        const auto& r = records[static_cast<std::size_t>(ip.row)];
        cell->bindModel(r);
        // Progress is set only with a positive total, which avoids a division by zero, and only
        // for states 1, 3, 6 and 7; states 1 and 3 also show a percentage. Example: 1048576 of
        // 3000000 gives about 0.35 and "35.0%".
        if (r->totalLength > 0 && (r->state == 1 || r->state == 3 || r->state == 6 || r->state == 7)) {
            cell->progressView()->setProgress(static_cast<float>(r->sizeLength / r->totalLength));
            if (r->state == 1 || r->state == 3) cell->rightProgressLB()->setText(ns::format("%.1f%%", r->sizeLength / r->totalLength * 100));
        }
        return cell;
    }
};

// Points the pictures and videos folders at root through environment variables, then writes five
// 300×300 JPEGs IMG_0001 to IMG_0005 and one more in a Trip subfolder.
void writePictures(AppFixture&, const fs::path& root) {
    ::setenv("KEELBOX_PICTURES_DIR", (root / "Pictures").c_str(), 1);
    ::setenv("KEELBOX_VIDEOS_DIR", (root / "Videos").c_str(), 1);
    // A camera roll of holiday scenes, and a trip's album of one.
    using emulator::PhotoScene;
    int n = 1;
    for (PhotoScene scene : {PhotoScene::Beach, PhotoScene::Dunes, PhotoScene::Meadow, PhotoScene::Sunset,
                             PhotoScene::Mountains})
        test::writeWholeFile(root / "Pictures" / ns::format("IMG_%04d.jpg", n++), emulator::samplePhotoJPEG(300, 300, scene));
    test::writeWholeFile(root / "Pictures" / "Trip" / "IMG_0100.jpg", emulator::samplePhotoJPEG(300, 300, PhotoScene::Lake));
    // A file with a video name whose bytes are plain text.
    test::writeWholeFile(root / "Videos" / "clip.mp4", "not really a movie");
}

}  // namespace

void registerFilesGalleryStates() {
    GalleryRegistry::add("files_browser_root", [](AppFixture& app) {
        auto tab = openTab(app);
        openListedTab(app, tab);
    });
    GalleryRegistry::add("files_browser_folder_path", [](AppFixture& app) {
        auto tab = openTab(app);
        openListedTab(app, tab);
        // Opens the Music folder, and the wait then needs loading finished and items listed before
        // the picture.
        tab->onlineVC()->addNodes("Music");
        EXPECT_TRUE(app.screen().waitUntil([&] { return !tab->onlineVC()->loading() && !tab->onlineVC()->onLineItems().empty(); }));
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("files_browser_select_mode", [](AppFixture& app) {
        auto tab = openTab(app);
        openListedTab(app, tab);
        // Mode 1 with rows 2 and 3 tapped. The checks below expect holiday.mp4 and notes.txt
        // ticked, so rows count from 0 in the listed order.
        tab->setCurrentMode(1);
        tab->onlineVC()->tapRow(2);
        tab->onlineVC()->tapRow(3);
        app.screen().wait(1.0);
        // Top to bottom, the rows show the disk's order with the two tapped
        // rows ticked.
        auto table = tab->onlineVC()->onLineTableView();
        std::vector<std::string> shown, ticked;
        for (long r = 0; r < table->numberOfRowsInSection(0); ++r) {
            const auto ip = ui::IndexPath::indexPathForRow(r, 0);
            auto cell = std::dynamic_pointer_cast<TAVOFileInfoCell>(table->cellForRowAtIndexPath(ip));
            // A row counts only if its cell has a file record and its frame matches the row's
            // rect. Otherwise a placeholder text goes into the list, so a misplaced cell shows in
            // the EXPECT's output.
            const bool inPlace = cell && cell->fileInfo() && cell->frame() == table->rectForRowAtIndexPath(ip);
            shown.push_back(inPlace ? cell->nameLB()->text() : "(no cell in place)");
            if (inPlace && cell->fileInfo()->isSelected) ticked.push_back(cell->nameLB()->text());
        }
        // The expected order lists the two folders first, then the files by name, as fillDisk
        // wrote them.
        EXPECT_EQ(shown, (std::vector<std::string>{"Music", "Photos", "holiday.mp4", "notes.txt", "report.pdf"}));
        EXPECT_EQ(ticked, (std::vector<std::string>{"holiday.mp4", "notes.txt"}));
    });
    GalleryRegistry::add("files_browser_upload_sheet", [](AppFixture& app) {
        auto tab = openTab(app);
        openListedTab(app, tab);
        // The right bar button opens the upload sheet; its "Photos" entry shows that the sheet
        // appeared.
        tab->rightNavItemPressed();
        app.screen().wait(1.0);
        EXPECT_TRUE(app.screen().viewWithText("Photos"));
    });
    GalleryRegistry::add("files_browser_delete_password", [](AppFixture& app) {
        auto tab = openTab(app);
        openListedTab(app, tab);
        // Starts deleting the last listed item (report.pdf in the order above) and presses OK on
        // the alert that follows.
        tab->onlineVC()->doCharmDeleteFile(tab->onlineVC()->onLineItems().back());
        app.screen().pressAlertButton("OK");
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("files_banner_reading", [](AppFixture& app) {
        // With the status sequence {2}, the tab is expected to reach status 2.
        auto tab = openTab(app, {2});
        EXPECT_TRUE(app.screen().waitUntil([&] { return tab->currentStatus() == 2; }));
        // Pictured as the fill stands partway up the disk.
        app.screen().wait(1.0);
        (void)ca::LayerPresentation::apply(app.window()->layer(), ca::currentMediaTime());
    });
    GalleryRegistry::add("files_banner_no_disk", [](AppFixture& app) {
        auto tab = openTab(app, {0});
        EXPECT_TRUE(app.screen().waitUntil([&] { return tab->currentStatus() == 0; }));
        app.screen().wait(0.5);
    });
    GalleryRegistry::add("files_banner_remote", [](AppFixture& app) {
        EXPECT_TRUE(app.launch());
        // Launched without making the home router local and without a USB plan, the tab is shown
        // as it comes.
        inTab(app);
        app.screen().wait(0.5);
    });
    GalleryRegistry::add("files_banner_connect_wifi", [](AppFixture& app) {
        auto tab = openTab(app, {0});
        EXPECT_TRUE(app.screen().waitUntil([&] { return tab->currentStatus() == 0; }));
        tab->onlineVC()->connectWiFi();
        app.screen().wait(0.5);
    });
    GalleryRegistry::add("files_downloaded_page", [](AppFixture& app) {
        auto tab = openTab(app, {0});
        EXPECT_TRUE(app.screen().waitUntil([&] { return tab->currentStatus() == 0; }));
        const fs::path docs = ns::documentsDirectory();
        // Three files are written to the phone's documents folder and stamped. half.zip holds
        // 1048577 bytes and is also recorded below as a paused transfer of 3 × 1048576 bytes.
        test::writeWholeFile(docs / "holiday.mp4", std::string(5 * 1048576, 'h'));
        test::writeWholeFile(docs / "notes.txt", std::string(3000, 'n'));
        test::writeWholeFile(docs / "half.zip", std::string(1048577, 'z'));
        for (const char* name : {"holiday.mp4", "notes.txt", "half.zip"}) stampFiles(docs / name);
        auto store = TAVOFileManager::sharedInstance();
        auto paused = row("half.zip", TAVOFileInfo::Paused, 0, 3 * 1048576);
        store->saveFileInfo(paused, 0, 1, "Documents");
        store->saveFileInfo(row("broken.mkv", TAVOFileInfo::DownloadFailed, 0, 7 * 1048576), 1, 1, "Documents");
        // Index 1 switches to the local page, and its data is then loaded so the records and files
        // saved above are listed.
        tab->setSelectedIndex(1);
        tab->localVC()->loadData();
        app.screen().wait(1.0);
    });
    // The rows take more than a screen: the list from its top, then
    // scrolled to its end.
    for (const bool end : {false, true}) {
        // One state per value of end, the names differing by their suffix. end is captured by
        // value, so each lambda keeps its own copy.
        GalleryRegistry::add(end ? "files_rows_every_state_end" : "files_rows_every_state", [end](AppFixture& app) {
            EXPECT_TRUE(app.launch());
            auto screen = ui::ViewController::make<RowsScreen>();
            // A folder (type 0), then one file in each state from 0 to 7, with done and total
            // bytes chosen per state; a selected row and a big-file row follow.
            screen->records = {row("Music", 0, 0, 0, 0),
                               row("notes.txt", 0, 0, 3000),
                               row("IMG_0001.JPG", 1, 1048576, 3000000),
                               row("IMG_0002.JPG", 2, 0, 3000000),
                               row("holiday.mp4", 3, 4194304, 12582912),
                               row("broken.mkv", 4, 0, 7340032),
                               row("report.pdf", 5, 250000, 0),
                               row("half.zip", 6, 1048576, 3145728),
                               row("next.mov", 7, 0, 5242880)};
            auto selected = row("chosen.txt", 0, 0, 2048);
            selected->isSelected = true;
            screen->records.push_back(selected);
            auto big = row("huge.iso", 0, 0, 0);
            big->isBigFile = true;
            screen->records.push_back(big);
            ScreenPicture::showInTab(app, MainTab::Files, screen);
            app.screen().wait(0.5);
            if (!end) return;
            auto& table = *screen->table;
            // Scrolls by content height minus visible height, clamped at 0 so a list that fits is
            // not scrolled. Example: content 900 in a 600-high table gives offset 300.
            const double overflow = table.contentSize().height - table.bounds().size.height;
            table.setContentOffset(cg::PointMake(0, std::max(0.0, overflow)));
            app.screen().wait(0.5);
        });
    }
    GalleryRegistry::add("files_picker_albums", [](AppFixture& app) {
        EXPECT_TRUE(app.launch());
        // The pictures are written under the sandbox home before the picker is made.
        writePictures(app, fs::path(test::sandboxHome()) / "media");
        auto picker = MPImagePickerController::initImagePicker();
        // Presented without animation from the controller at the top of the navigation stack.
        app.screen().navigationStack().back()->presentViewController(picker, false);
        EXPECT_TRUE(app.screen().waitUntil([&] { return !picker->albumPicker()->assetGroups().empty(); }));
        app.screen().wait(0.5);
    });
    GalleryRegistry::add("files_picker_grid", [](AppFixture& app) {
        EXPECT_TRUE(app.launch());
        writePictures(app, fs::path(test::sandboxHome()) / "media");
        auto picker = MPImagePickerController::initImagePicker();
        app.screen().navigationStack().back()->presentViewController(picker, false);
        auto album = picker->albumPicker();
        EXPECT_TRUE(app.screen().waitUntil([&] { return !album->assetGroups().empty(); }));
        // Opens the first album; its grid controller is expected as the picker's last view
        // controller.
        album->openAlbum(0);
        app.screen().wait(0.5);
        auto grid = std::dynamic_pointer_cast<MPAssetTablePickerCtroller>(picker->viewControllers().back());
        EXPECT_TRUE(grid);
        // Without a grid, the state stops here after the failed EXPECT.
        if (!grid) return;
        EXPECT_TRUE(app.screen().waitUntil([&] { return grid->loaded(); }));
        // The first and third assets are selected, and the table is reloaded so their cells show
        // the selection.
        grid->mpAssets()[0]->setSelected(true);
        grid->mpAssets()[2]->setSelected(true);
        grid->pickerTableView()->reloadData();
        app.screen().wait(0.5);
    });
}

}  // namespace keelbox::gallery
