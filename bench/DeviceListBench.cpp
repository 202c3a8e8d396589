// The connected-device list with 300 devices on a 640 x 1136 screen (320 x
// 568 points at scale 2): one poll's answer (sorting, reloading the table)
// plus the frame drawn after it, target under 16 ms; and scrolling the list
// one step per frame, each step with its frame, target under 8 ms. Prints
// "figure:" lines with the medians beside their targets.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/BenchmarkMain.h"
#include "bench/support/MedianTime.h"
#include "emulator/EmulatedRouterModel.h"
#include "platform/render/LayerRenderer.h"
#include "platform/ui/Window.h"
#include "protocol/records/TAVORouterJoiningDevicesList.h"
#include "screens/wifi/TAVODevicesListViewController.h"

namespace {

constexpr int kDevices = 300;
constexpr double kScale = 2;
constexpr double kScrollStep = 12;

// Builds one poll's answer of 300 devices with varied settings. net_control is 0 for every tenth
// device, otherwise 2 for every seventh and 3 for the rest: device 70 gets 0, 14 gets 2 and 1 gets
// 3. Every thirteenth device has connect_point 1, and every fifth carries upload and download
// limits.
ns::Value pollAnswer() {
    ns::Array devices;
    for (int i = 1; i <= kDevices; ++i) {
        ns::Value d = emulator::EmulatedRouterModel::makeDevice(i);
        d.mutableDictionary().set("net_control", i % 10 == 0 ? 0 : (i % 7 == 0 ? 2 : 3));
        d.mutableDictionary().set("connect_point", i % 13 == 0 ? 1 : 2);
        d.mutableDictionary().set("limitupload", i % 5 == 0 ? 10240 : 0);
        d.mutableDictionary().set("limitdownload", i % 5 == 0 ? 20480 : 0);
        devices.push_back(ns::Value(TAVORouterJoiningDevice::initWithDictionary(d)));
    }
    auto list = TAVORouterJoiningDevicesList::create();
    list->devicesList = ns::Value(std::move(devices));
    return ns::Value(list);
}

struct Screen {
    std::shared_ptr<ui::Window> window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    std::shared_ptr<TAVODevicesListViewController> list = TAVODevicesListViewController::create();
    // The answer is built once for each Screen and handed over again on every poll, so its
    // construction stays outside the timed work.
    ns::Value answer = pollAnswer();

    Screen() {
        window->setRootViewController(list);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        list->tableView()->setHidden(false);
    }
    // Feeding the same answer through operationOK as the engine's quiet device-list reply makes
    // each call sort the devices and reload the table again.
    void poll() { list->operationOK(*list->deviceEngine(), TAVODeviceEngine::DeviceListQuietly, answer); }
    void frame() {
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(cg::LayerRenderer::renderWindow(*window, kScale));
    }
    void scrollStep(double& y) {
        auto table = list->tableView();
        const double bottom = table->contentSize().height - table->bounds().size.height;
        // At the bottom the list wraps back to the top: with a content height of 3000 and a view
        // height of 568 the bottom is 2432, so from y = 2424 the next step (2436) would pass it
        // and y returns to 0.
        y = y + kScrollStep > bottom ? 0 : y + kScrollStep;
        table->setContentOffset(cg::PointMake(0, y));
    }
};

// Each benchmark builds a Screen of its own. After the measured loop, a median over 15 further
// poll-and-frame runs is printed beside the target.
void BM_PollReloadAndFrame(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.poll();
        screen.frame();
    }
    std::printf("figure: 300-device poll reload + frame median %.2f ms (target < 16 ms)\n", medianMs(15, [&] {
                    screen.poll();
                    screen.frame();
                }));
}
BENCHMARK(BM_PollReloadAndFrame)->Unit(benchmark::kMillisecond);

void BM_ScrollFrame(benchmark::State& state) {
    Screen screen;
    // One poll and one frame come before the loop, so every measured scroll step moves over a
    // loaded, laid-out list.
    screen.poll();
    screen.frame();
    double y = 0;
    for (auto _ : state) {
        screen.scrollStep(y);
        screen.frame();
    }
    std::printf("figure: 300-device scroll frame median %.2f ms (target < 8 ms)\n", medianMs(31, [&] {
                    screen.scrollStep(y);
                    screen.frame();
                }));
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return keelbox::bench::runBenchmarksAsTheApplication(argc, argv); }
