// The states of the password and free-text alerts, the switch row, the
// title strip, the speed labels and the popover controller, over the
// launched application.
#include <gtest/gtest.h>

#include <string>

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVOViewControllerState.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "emulator/DemoWorld.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "screens/home/TAVORootViewController.h"
#include "tests/gallery/GalleryRegistry.h"
#include "widgets/MAPasswordAlertView.h"
#include "widgets/MATextFieldAlertView.h"
#include "widgets/PopoverController.h"
#include "widgets/TAVOSpeedLabel.h"
#include "widgets/TAVOSwitcherCellView.h"
#include "widgets/TAVOViewPager.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;

// Seconds each step waits after a push, an alert or a tap, so that layout and transitions end
// before the state is pictured.
constexpr double kSettle = 1.0;
// The splash's length, after which the first screen asks the router.
constexpr double kSplashSeconds = 2.5;
// Real seconds the emulator gets to answer.
constexpr double kAnswerSeconds = 20;

// Builds a label with only its frame and text; callers set the font themselves, as the headings
// do.
ui::LabelPtr label(const std::string& text, const cg::Rect& frame) {
    auto l = ui::Label::create(frame);
    l->setText(text);
    return l;
}

// A plain grey screen with a title, on top of the application's stack.
ui::ViewControllerPtr pushPlainScreen(AppFixture& app, const std::string& title) {
    // EXPECT rather than ASSERT because gtest's ASSERT cannot return from a function that returns
    // a value; a failed launch is recorded, but the screen is still built and pushed.
    EXPECT_TRUE(app.launch());
    auto screen = ui::ViewController::create();
    // Converts an 8-bit grey to the 0–1 scale: 248 / 255 is about 0.973, a near-white grey.
    screen->view()->setBackgroundColor(ui::Color::white(248.0 / 255));
    auto heading = label(title, cg::RectMake(20, 30, 280, 30));
    heading->setFont(ui::Font::boldSystemFontOfSize(20));
    screen->view()->addSubview(heading);
    app.push(screen);
    app.screen().wait(kSettle);
    return screen;
}

// The alert is titled with the home network's SSID, and each state that uses it gets a fresh one.
// Both button handlers return an empty string; only the cancel handler does any work.
MAPasswordAlertViewPtr routerPasswordAlert() {
    auto alert = MAPasswordAlertView::create(emulator::DemoWorld::kHomeSSID);
    alert->psw()->setPlaceholder(TAVOLocalizedString("placeholder for login router"));
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel,
                              [](const MAPasswordAlertViewPtr& a) {
                                  // Cancel closes the alert it was given, with animation.
                                  a->dismissAnimated(true);
                                  return std::string();
                              });
    alert->addButtonWithTitle(TAVOLocalizedString("connect"), MAAlertViewButtonTypeDefault,
                              [](const MAPasswordAlertViewPtr&) { return std::string(); });
    return alert;
}

// For alerts that need no router: ASSERT stops the state on a failed launch, so no alert is shown
// over nothing. The screen's description is printed if no alert is found.
void showAlert(AppFixture& app, const MAAlertViewPtr& alert) {
    ASSERT_TRUE(app.launch());
    alert->show();
    app.screen().wait(kSettle);
    EXPECT_TRUE(app.screen().alert()) << app.screen().describe();
}

// The router's password is asked for on the first screen, once it has found
// the router on the home Wi-Fi; the prompt is titled with the network.
void showPasswordAlert(AppFixture& app, const MAAlertViewPtr& alert) {
    // Launching on the home Wi-Fi lets the first screen find the router.
    ASSERT_TRUE(app.launch({.wifi = test::EmulatedPeers::kHomeWiFi}));
    // Polling only starts after the splash, since the root screen asks the router only then.
    app.screen().wait(kSplashSeconds);
    // Polls for up to kAnswerSeconds until the stack's first controller is the root screen and its
    // router login button is enabled. The cast yields null while another controller is first, so
    // the check keeps failing until the root screen is in place.
    EXPECT_TRUE(app.screen().waitUntil(
        [] {
            auto nav = TAVOViewControllerState::appNavigationController();
            auto root = nav ? std::dynamic_pointer_cast<TAVORootViewController>(nav->viewControllers().front()) : nullptr;
            return root && root->loginLocalRouterBtn()->isEnabled();
        },
        kAnswerSeconds));
    // The alert is shown only after the first screen has settled, so it appears over the finished
    // screen.
    app.screen().wait(kSettle);
    alert->show();
    app.screen().wait(kSettle);
    EXPECT_TRUE(app.screen().alert()) << app.screen().describe();
}

// The date picker a schedule screen shows in its bottom sheet.
class SchedulePicker : public ui::ViewController, public ContentViewControllerProtocol {
public:
    using ui::ViewController::ViewController;
    // Builds the sheet's content: a title, a time picker and a row of two buttons.
    void viewDidLoad() override {
        ui::ViewController::viewDidLoad();
        view()->setBackgroundColor(ui::Color::whiteColor());
        auto title = label("Turn the Wi-Fi off at", cg::RectMake(20, 12, 280, 24));
        title->setFont(ui::Font::boldSystemFontOfSize(16));
        view()->addSubview(title);
        // All of it within the top 300 points: the sheet's last 80 lie
        // below the screen's edge.
        auto picker = ui::DatePicker::create(cg::RectMake(0, 44, 320, 216));
        // Time mode shows only hours and minutes, but dateFromComponents still needs a full date,
        // so every field is filled in.
        picker->datePickerMode = ui::DatePickerMode::Time;
        ns::DateComponents offAt;
        offAt.year = 2026, offAt.month = 5, offAt.day = 28, offAt.hour = 23, offAt.minute = 30;
        picker->setDate(*ns::Calendar::currentCalendar().dateFromComponents(offAt));
        view()->addSubview(picker);
        // Pass 0 makes the grey cancel button and pass 1 the green confirm button. x = 20 + 150 ×
        // i gives 20 and 170, so with a width of 130 the second button ends at 300.
        for (int i = 0; i < 2; ++i) {
            auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
            button->setFrame(cg::RectMake(20 + 150.0 * i, 250, 130, 40));
            button->setTitle(TAVOLocalizedString(i == 0 ? "cancel" : "sure"), ui::ControlStateNormal);
            button->setTitleColor(i == 0 ? ui::Color::white(0.4) : ui::Color::whiteColor(), ui::ControlStateNormal);
            button->setBackgroundColor(i == 0 ? ui::Color::white(0.93) : ui::Color::rgb255(10, 167, 75));
            button->layer()->setCornerRadius(6);
            view()->addSubview(button);
        }
    }
    // Held weakly, so this returns null once the popover is gone instead of keeping it alive.
    std::shared_ptr<PopoverControllerProtocol> popoverDelegate() const override { return popover_.lock(); }
    void setPopoverDelegate(const std::shared_ptr<PopoverControllerProtocol>& d) override { popover_ = d; }

private:
    std::weak_ptr<PopoverControllerProtocol> popover_;
};

// A schedule screen keeps its popover and closes it when it goes, as the
// application's schedule screens do.
class ScheduleScreen : public ui::ViewController {
public:
    using ui::ViewController::ViewController;
    // Dismisses without animation when the screen is destroyed, so a popover stored in
    // popoverDelegate does not stay up after its screen.
    ~ScheduleScreen() override {
        if (popoverDelegate) popoverDelegate->dismissAnimated(false);
    }
    // Public and set by the popover states after the popover is created; it stays null until then,
    // and the destructor checks for that.
    PopoverControllerPtr popoverDelegate;
};

}  // namespace

// Each add pairs a state's name with a lambda that builds that state on the fixture.
void registerWidgetsPartsGalleryStates() {
    GalleryRegistry::add("widgets_password_alert", [](AppFixture& app) {
        showPasswordAlert(app, routerPasswordAlert());
    });
    // The error message is set before the alert is shown, so it appears from the first frame.
    GalleryRegistry::add("widgets_password_alert_error", [](AppFixture& app) {
        auto alert = routerPasswordAlert();
        alert->showErrorMsg(TAVOLocalizedString("psw is null"));
        showPasswordAlert(app, alert);
    });
    // Taps the password field and types into it, then waits so the typed text and keyboard settle
    // before the picture.
    GalleryRegistry::add("widgets_password_alert_editing", [](AppFixture& app) {
        auto alert = routerPasswordAlert();
        showPasswordAlert(app, alert);
        ASSERT_TRUE(app.screen().tap(alert->psw()));
        ASSERT_TRUE(app.screen().type("admin12"));
        app.screen().wait(kSettle);
    });
    // Needs no router, so showAlert is used. The cancel button is given no handler.
    GalleryRegistry::add("widgets_text_field_alert", [](AppFixture& app) {
        auto alert = MATextFieldAlertView::create("Device name");
        alert->inputView()->setPlaceholder(TAVOLocalizedString("placeholder for changing nick name"));
        alert->inputView()->setText("Living room TV");
        alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel, nullptr);
        alert->addButtonWithTitle("OK", MAAlertViewButtonTypeDefault,
                                  [](const MATextFieldAlertViewPtr&) { return std::string(); });
        showAlert(app, alert);
    });
    // The rows sit at y 80 and 134 (80 + 54), 44 high with a 10-point gap; only the first switch
    // is on.
    GalleryRegistry::add("widgets_switch_rows", [](AppFixture& app) {
        auto screen = pushPlainScreen(app, "Wi-Fi schedule");
        const char* titles[] = {"Turn the Wi-Fi off", "Turn the Wi-Fi on"};
        for (int i = 0; i < 2; ++i) {
            auto row = TAVOSwitcherCellView::create(cg::RectMake(0, 80 + 54.0 * i, 320, 44));
            row->settingTitle()->setText(titles[i]);
            row->switchControl()->setOn(i == 0);
            screen->view()->addSubview(row);
        }
        app.screen().wait(kSettle);
    });
    // Both button backgrounds are made from a solid 1 × 1 colour image.
    GalleryRegistry::add("widgets_view_pager", [](AppFixture& app) {
        auto screen = pushPlainScreen(app, "Speed history");
        auto pager = TAVOViewPager::create(cg::RectMake(0, 80, 320, 40));
        // No screen makes one: plain white buttons, the chosen one pale green.
        pager->setNormalBGImage(TAVOCommonUtility::createImageFromColor(ui::Color::whiteColor(), {1, 1}));
        pager->setHighBGImage(TAVOCommonUtility::createImageFromColor(ui::Color::rgb255(227, 245, 234), {1, 1}));
        pager->setSplitImage(ui::Image::imageNamed("seperator_line"));
        pager->setTitlesArr({"Day", "Week", "Month"});
        // Index 1 selects "Week", the middle title.
        pager->setSelectedIndex(1);
        screen->view()->addSubview(pager);
        app.screen().wait(kSettle);
    });
    // Six labels in a two-column grid: the column is i % 2 (x 20 or 170) and the row is i / 2 (y
    // 90, 140, 190). For example, i = 5 lands at x 170, y 190.
    GalleryRegistry::add("widgets_speed_labels", [](AppFixture& app) {
        auto screen = pushPlainScreen(app, "Speeds");
        const double speeds[] = {0.04, 0.5, 1.6, 1024, 1048576, 5.5 * 1048576};
        for (int i = 0; i < 6; ++i) {
            auto speed = TAVOSpeedLabel::create(cg::RectMake(20 + 150.0 * (i % 2), 90 + 50.0 * (i / 2), 140, 40));
            // Only the last label is restyled, larger and green, and its style is set before its
            // value.
            if (i == 5) {
                speed->setSpeedTextSize(24);
                speed->setSpeedTextColor(ui::Color::rgb255(10, 167, 75));
            }
            speed->setSpeedKB(speeds[i]);
            screen->view()->addSubview(speed);
        }
        app.screen().wait(kSettle);
    });
    // Builds the schedule screen by hand so that its destructor dismisses the popover when the
    // screen goes.
    GalleryRegistry::add("widgets_popover_bottom_sheet", [](AppFixture& app) {
        ASSERT_TRUE(app.launch());
        auto screen = ui::ViewController::make<ScheduleScreen>();
        auto view = screen->view();
        view->setBackgroundColor(ui::Color::white(248.0 / 255));
        auto heading = label("Wi-Fi schedule", cg::RectMake(20, 30, 280, 30));
        heading->setFont(ui::Font::boldSystemFontOfSize(20));
        view->addSubview(heading);
        app.push(screen);
        app.screen().wait(kSettle);
        // The sheet is sized from the pushed view's bounds, read only after the push has settled.
        const cg::Size size = view->bounds().size;
        auto popover = PopoverController::create(ui::ViewController::make<SchedulePicker>());
        // Stored on the screen so the popover is dismissed when the screen is destroyed.
        screen->popoverDelegate = popover;
        popover->setEventUnableThroughViews({popover->contentViewController()->view()});
        // The sheet is 380 points tall and as wide as the screen; SchedulePicker keeps its
        // controls in the top 300 of them.
        popover->setContentSize({size.width, 380}, false);
        // Anchored at the view's bottom edge, 80 points further down, across the full width.
        popover->showFromRect(cg::RectMake(0, size.height + 80, size.width, 380), view, 2, 0);
        app.screen().wait(kSettle);
        // Checks that the popover's view actually reached a window, that is, that it is on screen.
        EXPECT_TRUE(popover->popoverView()->window());
    });
    // Shows a popover pointing at a label instead of a bottom sheet.
    GalleryRegistry::add("widgets_popover_arrow", [](AppFixture& app) {
        ASSERT_TRUE(app.launch());
        auto screen = ui::ViewController::make<ScheduleScreen>();
        auto view = screen->view();
        view->setBackgroundColor(ui::Color::white(248.0 / 255));
        auto anchor = label("Guest network", cg::RectMake(20, 120, 160, 30));
        anchor->setFont(ui::Font::boldSystemFontOfSize(18));
        view->addSubview(anchor);
        app.push(screen);
        app.screen().wait(kSettle);
        auto content = ui::ViewController::create();
        content->view()->setBackgroundColor(ui::Color::clearColor());
        // The text is 216 wide with a 12-point margin on each side, which fills the 240-point
        // popover (12 + 216 + 12). At 18 + 60 = 78 points it also fits inside the height of 90.
        auto text = label("Guests reach the internet, not your devices.", cg::RectMake(12, 18, 216, 60));
        text->setNumberOfLines(3);
        content->view()->addSubview(text);
        auto popover = PopoverController::create(content);
        popover->setContentSize({240, 90}, false);
        // Anchored to the label's frame in the pushed view's coordinates.
        popover->showFromRect(anchor->frame(), view, 0, 10);
        // Stored after showing, so the destructor still dismisses it when the screen goes.
        screen->popoverDelegate = popover;
        app.screen().wait(kSettle);
    });
}

}  // namespace keelbox::gallery
