// The Wi-Fi dashboard in the main tab bar on a 640 x 1136 screen (320 x 568
// points at scale 2), its channel indicator and speed strip animating: one
// frame (the main loop's turn plus the drawing), target under 8 ms; and
// the resident memory after a minute of frames, target under 120 MiB and
// not growing. Prints "figure:" lines beside the targets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/lib/TAVOStartupServices.h"
#include "bench/support/BenchmarkMain.h"
#include "bench/support/MedianTime.h"
#include "bench/support/ProcessStatus.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/LayerRenderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/home/TAVOMyWiFiViewController.h"
#include "screens/home/TAVORootViewController.h"
#include "screens/home/TAVORouterStatusView.h"
#include "screens/home/TAVOSpeedIndicator.h"
#include "uikit/TKTabBarController.h"

namespace {

constexpr double kScale = 2;

struct Screen {
    std::shared_ptr<ui::Window> window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    std::shared_ptr<TAVOMyWiFiViewController> dashboard;

    Screen() {
        TAVOStartupServices::registerAll();
        auto tabs = TAVORootViewController::createTabViewControllers();
        auto stack = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers().front());
        dashboard = std::dynamic_pointer_cast<TAVOMyWiFiViewController>(stack->viewControllers().front());
        auto root = ui::NavigationController::create(tabs);
        root->setNavigationBarHidden(true);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        // A live router: both bands good, speeds moving.
        auto status = dashboard->statusView();
        status->setBreakdownError(0);
        status->setChannelSignalLevel(ChannelLevelInfo{6, 4, 149, 4}, true);
        status->setSingalStrengthFor24G("Max");
        status->setSingalStrengthFor5G("Fast");
    }
    void frame(int n) {
        auto status = dashboard->statusView();
        status->speedIndicator()->setAvgSpeed(300.0 * 1024 + (n % 200) * 1024);
        status->speedIndicator()->setTopSpeed(12.0 * 1024 * 1024);
        ns::RunLoop::main()->runMode(ns::kDefaultRunLoopMode, ns::Date::now());
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(cg::LayerRenderer::renderWindow(*window, kScale));
    }
};

Screen& screen() {
    static Screen shown;
    return shown;
}

void BM_DashboardFrame(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) screen().frame(++n);
    std::printf("figure: dashboard frame median %.2f ms (target < 8 ms)\n",
                medianMs(61, [&] { screen().frame(++n); }));
}
BENCHMARK(BM_DashboardFrame)->Unit(benchmark::kMillisecond);

// A minute of frames at 60 a second; the resident memory after 10 s and
// after the minute.
void BM_DashboardMinute(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        long early = 0;
        int n = 0;
        for (;;) {
            const auto frameStart = std::chrono::steady_clock::now();
            screen().frame(++n);
            const double elapsed = std::chrono::duration<double>(frameStart - start).count();
            if (early == 0 && elapsed >= 10) early = keelbox::bench::statusKiB("VmRSS:");
            if (elapsed >= 60) break;
            std::this_thread::sleep_until(frameStart + std::chrono::milliseconds(16));
        }
        const long late = keelbox::bench::statusKiB("VmRSS:");
        std::printf("figure: resident memory after 10 s %.1f MiB, after a minute %.1f MiB (target < 120 MiB, "
                    "not growing)\n",
                    early / 1024.0, late / 1024.0);
    }
}
BENCHMARK(BM_DashboardMinute)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return keelbox::bench::runBenchmarksAsTheApplication(argc, argv); }
