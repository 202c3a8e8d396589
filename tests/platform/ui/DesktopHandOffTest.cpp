// Links and files handed to the desktop: the switch that keeps tests from
// launching anything, what GIO says of files and schemes, and the "open
// with" menu of a downloaded file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/DocumentOptionsMenu.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace ui;

namespace {

std::string writeFile(const std::string& name, const std::string& bytes) {
    const fs::path path = fs::path(keelbox::test::sandboxHome()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Openable schemes are checked with launching off first: openURL answers true and appends the
// address to openedURLs, and nothing is started.
TEST(DesktopLaunchTest, OnlyPageMailAndCallAddressesGoToTheDesktopAndAFailedLaunchIsLogged) {
    auto app = Application::create();
    // Recording (tests, headless): the openable schemes decide; nothing starts.
    EXPECT_TRUE(app->openURL("https://account.keelbox.org/findpwd/"));
    // back() is the latest address recorded, so this checks the URL from the call just above.
    EXPECT_EQ(app->openedURLs().back(), "https://account.keelbox.org/findpwd/");

    // Launching is turned on for the rest of this test, so canOpenURL is answered for a desktop
    // that would really start something. TheSwitchIsOffInEveryTest expects the switch off again at
    // the start of each test.
    desktop::setLaunchesApplications(true);
    // The list is an app-store scheme, a settings scheme, a local file, an unknown scheme and a
    // string with no scheme at all. Each must be refused, and streaming url names the one that was
    // not.
    for (const char* url : {"itms-apps://keelbox", "prefs:root=WIFI", "file:///etc/passwd", "keelbox-nothing:x", "nothing"})
        EXPECT_FALSE(app->canOpenURL(url)) << url;

    std::vector<std::string> warnings;
    // setLogSink returns the sink it replaces, and it is put back below. The lambda captures
    // warnings by reference, so it must be removed before warnings leaves scope.
    auto previous = ns::setLogSink([&](const std::string& text) { warnings.push_back(text); });
    // A scheme with no handler makes launchDefaultForURI return false and write one warning that
    // names the whole URI.
    EXPECT_FALSE(desktop::launchDefaultForURI("keelbox-nothing://page"));
    ns::setLogSink(previous);
    // ASSERT ends the test here if the count is wrong, so warnings[0] is never read from an empty
    // vector.
    ASSERT_EQ(warnings.size(), 1u);
    // A substring search, so text before or after this phrase in the warning still passes.
    EXPECT_NE(warnings[0].find("desktop: cannot open keelbox-nothing://page"), std::string::npos) << warnings[0];
}

// A separate test body: the launch switch reads off here even though the test above turned it on.
TEST(DesktopLaunchTest, TheSwitchIsOffInEveryTest) { EXPECT_FALSE(desktop::launchesApplications()); }

TEST(DesktopLaunchTest, ContentTypesComeFromNameAndBytesAndAnUnknownTypeHasNoApplication) {
    // The content type comes from the file name and the bytes written to it.
    EXPECT_EQ(desktop::contentTypeOfFile(writeFile("notes.txt", "plain words\n")), "text/plain");
    // The explicit lengths keep every byte. In the next literal, a plain const char* constructor
    // would stop at the \x00.
    EXPECT_EQ(desktop::contentTypeOfFile(writeFile("pic.png", std::string("\x89PNG\r\n\x1a\n", 8))), "image/png");
    // No extension and binary bytes fall back to application/octet-stream.
    EXPECT_EQ(desktop::contentTypeOfFile(writeFile("blob", std::string("\x01\x02\x03\x00\xff", 5))),
              "application/octet-stream");
    // The file does not exist, so only the .html extension can give this type.
    EXPECT_EQ(desktop::contentTypeOfFile("/nonexistent/file.html"), "text/html") << "a name alone still tells";
    // An invented type gets an empty list rather than an error.
    EXPECT_TRUE(desktop::applicationsForContentType("application/x-keelbox-nothing").empty());
    // A missing file and an unknown desktop id make the call return false.
    EXPECT_FALSE(desktop::openFileWithApplication("/nonexistent", "keelbox-no-such-app.desktop"));
}

// Each test gets a visible key window and a fresh holiday.mp4 in the sandbox whose bytes are plain
// text under a video name.
class OptionsMenuTest : public ::testing::Test {
protected:
    // Records the delegate callbacks in order, so a comparison with the whole vector shows that
    // each one fired exactly once and in the right order.
    struct Log : DocumentInteractionControllerDelegate {
        std::vector<std::string> events;
        void willPresentOptionsMenu(DocumentInteractionController&) override { events.push_back("will present"); }
        void didDismissOptionsMenu(DocumentInteractionController&) override { events.push_back("dismissed"); }
    };
    void SetUp() override {
        window = Window::create(Screen::mainScreen()->bounds());
        window->makeKeyAndVisible();
        file = writeFile("holiday.mp4", "not really a movie");
    }
    std::shared_ptr<DocumentInteractionController> present() {
        auto controller =
            DocumentInteractionController::interactionControllerWithURL(ns::URL::fileURLWithPath(file)->absoluteString());
        controller->setDelegate(log);
        EXPECT_TRUE(controller->presentOptionsMenuFromRect(cg::RectMake(0, 470, 320, 10), window, true));
        return controller;
    }

    WindowPtr window;
    std::string file;
    // Created with the fixture, so present() in any test can hand it to the controller.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    // Given the harness's advance function, the same one the tests call to move the clock.
    TouchDriver finger{keelbox::test::advance};
};

TEST_F(OptionsMenuTest, AFileWithNoApplicationForItsTypeSaysSo) {
    std::string asked;
    // The lister is replaced for this test. It records the path it is asked about and offers no
    // applications.
    DocumentInteractionController::setApplicationLister([&](const std::string& path) {
        asked = path;
        return std::vector<desktop::DesktopApplication>{};
    });
    auto controller = present();
    EXPECT_EQ(asked, file);
    auto menu = controller->menuView();
    ASSERT_TRUE(menu);
    // The menu is placed in the window it was presented from.
    EXPECT_EQ(menu->window(), window);
    ASSERT_TRUE(menu->messageLabel());
    // With no applications, a message label shows kNoApplicationText and there are no application
    // rows.
    EXPECT_EQ(menu->messageLabel()->text(), DocumentOptionsMenu::kNoApplicationText);
    EXPECT_TRUE(menu->applicationButtons().empty());

    // Cancel hides the menu, removes it from the view tree and records no choice. The delegate
    // sees will-present and dismissed once each.
    finger.tapView(menu->cancelButton());
    EXPECT_FALSE(controller->isMenuVisible());
    EXPECT_EQ(menu->superview(), nullptr);
    EXPECT_FALSE(controller->chosenApplication());
    EXPECT_EQ(log->events, (std::vector<std::string>{"will present", "dismissed"}));
}

TEST_F(OptionsMenuTest, TheChosenApplicationIsRecordedAndTheMenuLeaves) {
    const std::vector<desktop::DesktopApplication> offered{{"org.example.Videos.desktop", "Videos"},
                                                           {"org.example.Player.desktop", "Media Player"}};
    // Rows follow the order of the offered list, so button 1 is "Media Player".
    DocumentInteractionController::setApplicationLister([&](const std::string&) { return offered; });
    auto controller = present();
    auto menu = controller->menuView();
    ASSERT_EQ(menu->applicationButtons().size(), 2u);
    // There is no message label when at least one application is offered.
    EXPECT_FALSE(menu->messageLabel());
    EXPECT_EQ(menu->applicationButtons()[1]->currentTitle(), "Media Player");

    finger.tapView(menu->applicationButtons()[1]);
    // The whole entry is compared, desktop id and name.
    EXPECT_EQ(controller->chosenApplication(), offered[1]);
    EXPECT_FALSE(controller->isMenuVisible());
    EXPECT_EQ(menu->superview(), nullptr);
    EXPECT_EQ(log->events, (std::vector<std::string>{"will present", "dismissed"}));

    // Tapping the dimmed screen closes a second menu without a choice.
    controller = present();
    // (160, 40) is far above the menu's rect near y 470, on the dimmed area. controller is a new
    // one from present(), so an empty choice shows the tap picked nothing.
    finger.tap(window, {160, 40});
    EXPECT_FALSE(controller->isMenuVisible());
    EXPECT_FALSE(controller->chosenApplication());
}

TEST_F(OptionsMenuTest, TheMenuLooksLikeTheActionSheet) {
    // The file tab shows both, one after the other: the same panels and
    // the same button titles.
    DocumentInteractionController::setApplicationLister([](const std::string&) {
        return std::vector<desktop::DesktopApplication>{{"org.example.Videos.desktop", "Videos"}};
    });
    // Empty title, no delegate, a "Cancel" button, no destructive button and one "Photo" button.
    // The asserts below take buttonViews as Photo first and Cancel second.
    auto sheet = ActionSheet::create("", nullptr, std::string("Cancel"), std::nullopt, {"Photo"});
    sheet->showInView(window);
    ASSERT_EQ(sheet->buttonViews().size(), 2u);
    const ButtonPtr sheetRow = sheet->buttonViews()[0];
    const ButtonPtr sheetCancel = sheet->buttonViews()[1];
    // Dismissed at once with index -1. The ButtonPtrs kept above still allow their styles to be
    // read.
    sheet->dismissWithClickedButtonIndex(-1, false);

    auto menu = present()->menuView();
    ASSERT_EQ(menu->applicationButtons().size(), 1u);
    const ButtonPtr menuRow = menu->applicationButtons()[0];
    const ButtonPtr menuCancel = menu->cancelButton();
    // Row is paired with row and cancel with cancel.
    for (const auto& [menuButton, sheetButton] : {std::pair{menuRow, sheetRow}, std::pair{menuCancel, sheetCancel}}) {
        SCOPED_TRACE(menuButton->currentTitle());
        // Title colours must match in both the normal and the highlighted state.
        for (unsigned state : {ControlStateNormal, ControlStateHighlighted})
            EXPECT_EQ(menuButton->titleColorForState(state), sheetButton->titleColorForState(state)) << state;
        EXPECT_EQ(menuButton->titleLabel()->font(), sheetButton->titleLabel()->font());
        // Each button's superview is its panel. Background colour and corner radius are compared
        // there.
        auto menuPanel = menuButton->superview();
        auto sheetPanel = sheetButton->superview();
        ASSERT_TRUE(menuPanel && sheetPanel);
        EXPECT_EQ(menuPanel->backgroundColor(), sheetPanel->backgroundColor());
        EXPECT_EQ(menuPanel->layer()->cornerRadius(), sheetPanel->layer()->cornerRadius());
    }
}

}  // namespace
