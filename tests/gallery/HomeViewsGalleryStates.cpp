// The dashboard's views in each of their states: the router status view
// along its road (waiting, detecting, good and poor channels, the
// optimisation, the restart count-down, the promotion, faults and lost
// connections), and the speed strip and the round gauge on their own.
// Each view sits on a screen pushed over the launched application and is
// pictured a moment into its animation, as the screen shows it then.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/LayerPresentation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "screens/home/TAVOCircleStyleIndicator.h"
#include "screens/home/TAVORouterStatusView.h"
#include "screens/home/TAVOSpeedIndicator.h"
#include "tests/gallery/GalleryRegistry.h"
#include "widgets/TAVOGradientView.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;

// Launches the application (a failed launch is recorded but the state still goes on), pushes a
// plain white screen and lets one second of the harness's virtual clock pass before the view under
// test is added to it.
ui::ViewControllerPtr pushScreen(AppFixture& app) {
    EXPECT_TRUE(app.launch());
    auto screen = ui::ViewController::create();
    screen->view()->setBackgroundColor(ui::Color::whiteColor());
    app.push(screen);
    app.screen().wait(1.0);
    return screen;
}

// Lets the animations run for `seconds` and shows what they show then.
void pictureAfter(AppFixture& app, double seconds) {
    // The wait moves the virtual clock; applying the presentation at the current media time then
    // puts the window's layers where their running animations stand, so the picture shows that
    // moment and not only the animations' end values.
    app.screen().wait(seconds);
    (void)ca::LayerPresentation::apply(app.window()->layer(), ca::currentMediaTime());
}

// Fills the pushed screen's bounds and gives the speed strip fixed figures in bytes: 356 * 1024 =
// 364544 as the average and 12.5 * 1024 * 1024 = 13107200 as the top speed.
TAVORouterStatusViewPtr statusView(AppFixture& app) {
    auto screen = pushScreen(app);
    auto status = TAVORouterStatusView::create(screen->view()->bounds());
    screen->view()->addSubview(status);
    status->speedIndicator()->setAvgSpeed(356 * 1024);
    status->speedIndicator()->setTopSpeed(12.5 * 1024 * 1024);
    return status;
}

// A status view that has shown the results of its first record.
TAVORouterStatusViewPtr statusWithResults(AppFixture& app, const ChannelLevelInfo& level) {
    // resetAllValues comes first so every setter below starts from the reset view. The four-second
    // wait lets the view finish showing the level it was given before the caller adds its own
    // wait.
    auto status = statusView(app);
    status->resetAllValues();
    status->setIsLocalManagement(false);
    status->setSingalStrengthFor24G("75%");
    status->setSingalStrengthFor5G("50%");
    status->setChannelSignalLevel(level);
    app.screen().wait(4.0);
    return status;
}

// A poor channel whose optimisation has been asked for and answered.
TAVORouterStatusViewPtr statusOptimised(AppFixture& app) {
    // Starts from the same level as home_status_poor. After six seconds of optimising,
    // optResult(true) reports success, and the states below time their pictures from that call:
    // 3.0 s for the count-down, 11.5 s for reconnecting, 12.5 + 1.5 s for the promotion.
    auto status = statusWithResults(app, {6, 3, 149, 2});
    status->setChannelState(TAVORouterStatusView::ChannelStateOptimising);
    app.screen().wait(6.0);
    status->optResult(true);
    return status;
}

// Every fault state shares this level and differs only in the code passed to setBreakdownError;
// the caller picks the moment of the picture.
TAVORouterStatusViewPtr statusWithError(AppFixture& app, int code) {
    auto status = statusWithResults(app, {6, 1, 149, 1});
    status->setBreakdownError(code);
    return status;
}

// The strips as the dashboard shows them: each band is the bottom of a
// status view's gradient, as tall as the dashboard's, so the strip lies on
// the gradient's darker end.
void speedStrips(AppFixture& app) {
    // The gradient is as tall as the dashboard's status view but sits in a 100-point band that
    // clips it. Placed at y = 100 - 418 = -318, only its bottom 100 points show, and the strip at
    // y = 50 covers the lower half of those.
    constexpr double kStatusHeight = 418;
    auto screen = pushScreen(app);
    // Each level feeds both gradientColorsForLevel and the strip's setLevel, so a strip and its
    // band always take the same level. The bands stand at y = 60, 180, 300 and 420.
    const int levels[] = {1, 3, 4, 10};
    for (int row = 0; row < 4; ++row) {
        auto band = ui::View::create(cg::RectMake(0, 60 + row * 120, 320, 100));
        band->setClipsToBounds(true);
        screen->view()->addSubview(band);
        auto background = TAVOGradientView::create(cg::RectMake(0, 100 - kStatusHeight, 320, kStatusHeight));
        const auto colors = TAVORouterStatusView::gradientColorsForLevel(levels[row]);
        background->changeTopLeftColor(colors->first, colors->second, false);
        band->addSubview(background);
        auto strip = TAVOSpeedIndicator::create(cg::RectMake(0, 50, 320, 50));
        // Row 0 shows an average of zero; row 2 gets 1536.0 * 1024 * 2 = 3145728. The top speed
        // grows from 15.5 * 1024 = 15872 in row 0 to 63488 in row 3.
        strip->setAvgSpeed(row == 0 ? 0 : 1536.0 * 1024 * row);
        strip->setTopSpeed(15.5 * 1024 * (row + 1));
        strip->setLevel(levels[row]);
        band->addSubview(strip);
    }
    pictureAfter(app, 0.5);
}

// The gauge is made on its own, outside a status view, so each inner view gets an explicit frame
// here before the gauge is added to the parent.
TAVOCircleStyleIndicatorPtr gauge(const ui::ViewPtr& parent, double x, double y, const std::string& detail) {
    auto circle = TAVOCircleStyleIndicator::create(cg::RectMake(x, y, 136, 150));
    circle->imageBottomView()->setFrame(circle->bounds());
    circle->imageView()->setFrame(cg::RectMake(0, 0, 136, 136));
    circle->iconInCircle()->setFrame(cg::RectMake(0, 0, 67, 49));
    circle->detailLabel()->setFrame(cg::RectMake(0, 0, 136, 18));
    circle->detailLabel()->setText(detail);
    parent->addSubview(circle);
    return circle;
}

// Four gauges: at rest, sweeping its ring in, prepared, and with a badge.
void circleGauges(AppFixture& app) {
    // All four gauges lie on one level-1 gradient in a two-by-two grid at x 17 and 167, y 80 and
    // 300.
    auto screen = pushScreen(app);
    auto background = TAVOGradientView::create(screen->view()->bounds());
    const auto green = TAVORouterStatusView::gradientColorsForLevel(1);
    background->changeTopLeftColor(green->first, green->second, false);
    screen->view()->addSubview(background);
    auto rest = gauge(background, 17, 80, "At rest");
    rest->restoreInitState();
    auto sweeping = gauge(background, 167, 80, "Sweeping");
    auto prepared = gauge(background, 17, 300, "Prepared");
    auto badge = gauge(background, 167, 300, "");
    prepared->startPrepareAnimation(1);
    // The badge in its place, its slide over.
    badge->startOptPromotionAnimation(25);
    app.screen().wait(2.5);
    // The sweep starts only after the 2.5-second wait and is pictured 0.6 s into its run, while
    // the prepared gauge and the badge have then run for 3.1 s.
    sweeping->startPrepareAnimation(1);
    pictureAfter(app, 0.6);
}

}  // namespace

// Each name becomes the PNG's file name, so it must stay unique and use only lower-case letters,
// digits and '_'.
void registerHomeViewsGalleryStates() {
    GalleryRegistry::add("home_status_waiting", [](AppFixture& app) {
        auto status = statusView(app);
        status->resetAllValues();
        status->setIsLocalManagement(true);
        pictureAfter(app, 0.5);
    });
    GalleryRegistry::add("home_status_detecting", [](AppFixture& app) {
        auto status = statusView(app);
        status->resetAllValues();
        status->setIsLocalManagement(false);
        // Pictured 2.6 s after the level is set, earlier than the four seconds statusWithResults
        // allows.
        status->setChannelSignalLevel({6, 1, 149, 2});
        pictureAfter(app, 2.6);
    });
    GalleryRegistry::add("home_status_good", [](AppFixture& app) {
        statusWithResults(app, {6, 1, 149, 2});
        pictureAfter(app, 1.5);
    });
    GalleryRegistry::add("home_status_poor", [](AppFixture& app) {
        statusWithResults(app, {6, 3, 149, 2});
        pictureAfter(app, 1.5);
    });
    GalleryRegistry::add("home_status_very_poor", [](AppFixture& app) {
        statusWithResults(app, {6, 4, 149, 3});
        pictureAfter(app, 1.5);
    });
    // Both optimising states start the same way and differ only in how long they wait: 0.4 s here
    // and 3.3 s below.
    GalleryRegistry::add("home_status_optimise_preparing", [](AppFixture& app) {
        auto status = statusWithResults(app, {6, 3, 149, 2});
        status->setChannelState(TAVORouterStatusView::ChannelStateOptimising);
        pictureAfter(app, 0.4);
    });
    GalleryRegistry::add("home_status_optimising", [](AppFixture& app) {
        auto status = statusWithResults(app, {6, 3, 149, 2});
        status->setChannelState(TAVORouterStatusView::ChannelStateOptimising);
        pictureAfter(app, 3.3);
    });
    GalleryRegistry::add("home_status_restart_countdown", [](AppFixture& app) {
        statusOptimised(app);
        pictureAfter(app, 3.0);
    });
    GalleryRegistry::add("home_status_reconnecting", [](AppFixture& app) {
        statusOptimised(app);
        pictureAfter(app, 11.5);
    });
    GalleryRegistry::add("home_status_promotion", [](AppFixture& app) {
        auto status = statusOptimised(app);
        app.screen().wait(12.5);
        // The gains arrive 12.5 s after the success report, and the picture follows 1.5 s later.
        ns::Dictionary gains;
        gains.set("2.4G", 25);
        gains.set("5G", 1500);
        status->setOptPromotion(gains);
        pictureAfter(app, 1.5);
    });
    GalleryRegistry::add("home_status_fault_with_repair", [](AppFixture& app) {
        statusWithError(app, 7);
        pictureAfter(app, 1.5);
    });
    GalleryRegistry::add("home_status_fault_without_action", [](AppFixture& app) {
        statusWithError(app, 2);
        pictureAfter(app, 1.5);
    });
    GalleryRegistry::add("home_status_fault_repairing", [](AppFixture& app) {
        auto status = statusWithError(app, 6);
        app.screen().wait(1.0);
        // Laying the window out before tapping gives the recovery button its frame, so the tap
        // lands on where the button now sits.
        app.window()->layoutIfNeeded();
        app.screen().tap(status->breakdownView()->recoveryBtn());
        pictureAfter(app, 0.5);
    });
    GalleryRegistry::add("home_status_fault_repair_failed", [](AppFixture& app) {
        auto status = statusWithError(app, 6);
        app.screen().wait(1.0);
        app.window()->layoutIfNeeded();
        app.screen().tap(status->breakdownView()->recoveryBtn());
        // The failure is reported at once after the tap, so the picture shows the failed repair
        // instead of one in progress.
        status->breakdownRecoveryResult(false);
        pictureAfter(app, 0.5);
    });
    GalleryRegistry::add("home_status_operator_fault", [](AppFixture& app) {
        statusWithError(app, 691);
        pictureAfter(app, 1.5);
    });
    GalleryRegistry::add("home_status_lost_connection", [](AppFixture& app) {
        statusWithError(app, 100004);
        pictureAfter(app, 1.5);
    });
    GalleryRegistry::add("home_status_router_offline", [](AppFixture& app) {
        statusWithError(app, 100002);
        pictureAfter(app, 1.5);
    });
    // These two functions already take an AppFixture&, so they are registered directly instead of
    // through a lambda.
    GalleryRegistry::add("home_speed_indicator_levels", speedStrips);
    GalleryRegistry::add("home_circle_indicator_states", circleGauges);
}

}  // namespace keelbox::gallery
