// Web pages and files as a desktop shows them: a help page rendered with its
// style sheet, the web page screen showing the emulator's password-recovery
// page, and a downloaded file's "open with" menu.
#include <filesystem>

#include "emulator/TestPKI.h"
#include "emulator/UsbFaultPlan.h"
#include "files/TAVOFileBrowserViewController.h"
#include "files/TAVOLocalViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/NavigationController.h"
#include "tests/files/FilesFixture.h"
#include "tests/gallery/GalleryRegistry.h"
#include "widgets/AppNavigationBar.h"
#include "widgets/BaseWebViewController.h"
#include "widgets/TAVOHelpsView.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;

// The application's bar, over the status bar as on every other screen.
constexpr cg::Rect kBarFrame{{0, 0}, {320, 64}};

// A web page screen as a screen of the application would make one: the
// application's bar with its title and the dark back arrow, which goes back
// a page and, on the first page, leaves the screen.
class WebPageScreen : public BaseWebViewController {
public:
    using BaseWebViewController::BaseWebViewController;
    ui::ViewPtr createNavBar() override {
        auto bar = AppNavigationBar::create(kBarFrame);
        bar->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
        bar->setTitle(viewControllerTitle());
        bar->addLeftBarItemTarget(self<BaseWebViewController>(), &BaseWebViewController::onNavigateBack, "onNavigateBack");
        return bar;
    }
    void viewControllerExit() override {
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    }
    void didFailLoadWithError(ui::WebView& web, const ns::ErrorPtr& error) override {
        BaseWebViewController::didFailLoadWithError(web, error);
        ADD_FAILURE() << "the page did not load: " << error->description();
    }
};

// On a launched application, reachable over the home Wi-Fi.
std::shared_ptr<WebPageScreen> showWebPage(AppFixture& app, const std::string& title, const std::string& url,
                                           ui::web::WebPageLoadOptions options = {}) {
    auto screen = ui::ViewController::make<WebPageScreen>();
    screen->setUrl(url);
    screen->setViewControllerTitle(title);
    screen->vWeb()->setBackgroundColor(TAVOHelpsView::webBackgroundColor());
    screen->vWeb()->setLoadOptions(std::move(options));
    app.push(screen);
    screen->view()->setBackgroundColor(TAVOHelpsView::webBackgroundColor());
    auto web = screen->vWeb();
    EXPECT_TRUE(app.screen().waitUntil([&] { return !web->isLoading() && web->pageView()->document(); }))
        << "the page did not load";
    app.screen().wait(0.5);
    return screen;
}

}  // namespace

void registerWebGalleryStates() {
    GalleryRegistry::add("web_help_page", [](AppFixture& app) {
        auto page = ns::Bundle::mainBundle()->URLForResource("2_4G", "html", "helpsHTML/en");
        ASSERT_TRUE(page);
        ASSERT_TRUE(app.launch({.wifi = test::EmulatedPeers::kHomeWiFi}));
        showWebPage(app, "Help", page->absoluteString());
    });
    GalleryRegistry::add("web_page_password_recovery", [](AppFixture& app) {
        ASSERT_TRUE(app.launch({.wifi = test::EmulatedPeers::kHomeWiFi}));
        // The emulator's service presents a certificate of the test CA.
        showWebPage(app, "Forgot password", app.peers().accounts().passwordRecoveryURL(),
                    {.anchors = {sec::Certificate::createWithData(emulator::TestPKI::rootCA())}});
    });
    GalleryRegistry::add("web_file_options_menu", [](AppFixture& app) {
        ui::DocumentInteractionController::setApplicationLister([](const std::string&) {
            return std::vector<ui::desktop::DesktopApplication>{{"org.example.Videos.desktop", "Videos"},
                                                                {"org.example.MediaPlayer.desktop", "Media Player"},
                                                                {"org.example.Editor.desktop", "Video Editor"}};
        });
        EXPECT_TRUE(app.launch());
        test::makeHomeRouterLocal(app);
        auto tab = TAVOFileBrowserViewController::create();
        app.push(tab);
        // The shared files' listing answers first, so no loading panel is left over the menu.
        EXPECT_TRUE(app.screen().waitUntil([&] {
            const auto& online = tab->onlineVC();
            return online && !online->loading() && (online->currentDir() || online->noData());
        }));
        test::writeWholeFile(std::filesystem::path(ns::documentsDirectory()) / "holiday.mp4", "a holiday film");
        tab->setSelectedIndex(1);
        auto local = tab->localVC();
        local->loadData();
        app.screen().wait(1.0);
        const auto& items = local->localItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->fileName == "holiday.mp4") local->tapRow(static_cast<long>(i));
        ASSERT_TRUE(local->documentInteractionVC() && local->documentInteractionVC()->menuView());
        app.screen().wait(0.5);
    });
}

}  // namespace keelbox::gallery
