// The screen framework's states: a base screen with its bar, a router
// screen refusing in each unusable router state, a list loading and empty,
// and each toast type.
#include <gtest/gtest.h>

#include <string>

#include "core/app/TAVOLocalizedString.h"
#include "core/records/TAVORouterModel.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/ui/Label.h"
#include "tests/gallery/GalleryRegistry.h"
#include "widgets/TAVORefreshTableViewController.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;

// What a screen of the framework shows: the title, the right button's text
// and a line below the bar (none when empty), all string-table keys of the
// application screen that is built on the same base.
struct ScreenTexts {
    const char* title;
    const char* rightButton;
    const char* line;
};

// The feedback screen: a back arrow, a text button and a hint.
constexpr ScreenTexts kFeedback{"user feed back", "send", "feedback will continue improve"};
// The admin password screen, a router screen.
constexpr ScreenTexts kAdminPassword{"modify the admin pwd", "", "router pwd tips"};
// The blocked devices list, a list with its own empty state.
constexpr ScreenTexts kBlockedDevices{"black device list", "", ""};

template <class Base>
class SampleScreen : public Base {
public:
    using Base::Base;
    ScreenTexts texts = kFeedback;
    void viewDidLoad() override {
        Base::viewDidLoad();
        this->navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
        this->navBar()->setTitle(TAVOLocalizedString(texts.title));
        if (*texts.rightButton) this->navBar()->setRightBarItemText(TAVOLocalizedString(texts.rightButton));
        if (!*texts.line) return;
        auto text = ui::Label::create(cg::RectMake(20, 90, 280, 24));
        text->setText(TAVOLocalizedString(texts.line));
        this->view()->addSubview(text);
    }
};

class SampleList : public SampleScreen<TAVORefreshTableViewController> {
public:
    using SampleScreen<TAVORefreshTableViewController>::SampleScreen;
    bool shouldShowBlackIndicator() override { return true; }
};

template <class Screen>
std::shared_ptr<Screen> pushScreen(AppFixture& app, const ScreenTexts& texts) {
    EXPECT_TRUE(app.launch());
    auto screen = ui::ViewController::make<Screen>();
    screen->texts = texts;
    app.push(screen);
    app.screen().wait(1.0);
    return screen;
}

void refusedRouter(AppFixture& app, int state) {
    auto screen = pushScreen<SampleScreen<TAVOWIFIViewControler>>(app, kAdminPassword);
    auto facade = TAVOAccountManager::shareInstance();
    auto router = TAVORouterModel::create();
    router->mac = "00:11:22:33:44:55";
    router->router_id = "r1";
    facade->setCurrentRouter(router);
    facade->setLocalRouter(router);
    facade->setCurrentRouterCriticalErrorCode(state);
    EXPECT_FALSE(screen->isRouterAvailable());
    app.screen().wait(0.5);
}

}  // namespace

void registerWidgetsFrameGalleryStates() {
    GalleryRegistry::add("widgets_frame_base_screen",
                         [](AppFixture& app) { pushScreen<SampleScreen<TAVOBaseViewController>>(app, kFeedback); });

    for (int state : {100001, 100002, 100006})
        GalleryRegistry::add("widgets_frame_router_refused_" + std::to_string(state),
                             [state](AppFixture& app) { refusedRouter(app, state); });

    GalleryRegistry::add("widgets_frame_list_loading", [](AppFixture& app) {
        auto list = pushScreen<SampleList>(app, kBlockedDevices);
        list->showLoading();
        app.screen().wait(0.3);
    });
    GalleryRegistry::add("widgets_frame_list_empty", [](AppFixture& app) {
        auto list = pushScreen<SampleList>(app, kBlockedDevices);
        list->showLoading();
        list->dismissLoading();
        app.screen().wait(0.6);
    });

    for (int type = CustomizedHUDTypeInfo; type <= CustomizedHUDTypeDarkInfo; ++type)
        GalleryRegistry::add("widgets_frame_toast_type_" + std::to_string(type), [type](AppFixture& app) {
            // The admin password screen's toasts: saving, saved, refused.
            const bool busy = type == CustomizedHUDTypeSpinningCircle || type == CustomizedHUDTypePlainIndicator;
            const bool refused = type == CustomizedHUDTypeWarning || type == CustomizedHUDTypeDarkWarning;
            auto screen = pushScreen<SampleScreen<TAVOBaseViewController>>(app, kAdminPassword);
            screen->showToastAutoDismiss(
                type, TAVOLocalizedString(busy ? "submit the update admin pwd" : refused ? "pwd is update ng" : "pwd is update ok"),
                false);
            app.screen().wait(0.5);
        });
}

}  // namespace keelbox::gallery
