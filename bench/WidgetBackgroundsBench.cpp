// One frame of the dashboard's animated backgrounds: a full-screen
// diagonal gradient, the wave view's five rings and the halo's three scale
// waves, shown a moment into their animations and rendered at 640x1136
// (320x568 at scale 2). Prints "figure:" lines with the medians next to the
// target of 8 ms per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/lib/AllocatorSettings.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/LayerRenderer.h"
#include "platform/ui/LayerPresentation.h"
#include "platform/ui/Window.h"
#include "widgets/TAVOGradientView.h"
#include "widgets/TAVOHaloView.h"
#include "widgets/TAVOWaveView.h"
#include "bench/support/MedianTime.h"

namespace {

constexpr cg::Size kScreen{320, 568};
constexpr double kScale = 2;

struct Dashboard {
    std::shared_ptr<ui::Window> window;
    TAVOWaveViewPtr wave;
    TAVOHaloViewPtr halo;
};

Dashboard makeDashboard() {
    Dashboard d;
    d.window = ui::Window::create(cg::RectMake(0, 0, kScreen.width, kScreen.height));
    d.window->setHidden(false);
    const cg::Rect full = d.window->bounds();
    auto gradient = TAVOGradientView::create(full);
    gradient->changeTopLeftColor(ui::Color::rgb255(10, 167, 75), ui::Color::rgb255(88, 205, 253), false);
    d.window->addSubview(gradient);
    d.wave = TAVOWaveView::create(full);
    d.wave->setFillColor(ui::Color::white(1, 0.35));
    d.window->addSubview(d.wave);
    d.halo = TAVOHaloView::create(full);
    d.window->addSubview(d.halo);
    return d;
}

// Starts the animations and lets the run loop add the rings one second
// apart until all five run.
void startAnimations(Dashboard& d) {
    d.wave->startAnimation(5, false, {160, 180}, 200, 0);
    d.halo->startAnimation(TAVOHaloView::StyleScaleWaves);
    auto loop = ns::RunLoop::main();
    while (d.wave->currentAnimationLayers() < d.wave->num())
        loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSinceNow(0.05));
}

cg::ImagePtr renderFrame(const Dashboard& d) { return cg::LayerRenderer::renderWindows({d.window}, kScreen, kScale); }

// The whole frame: what the animations show now, drawn, the model back.
cg::ImagePtr presentAndRender(const Dashboard& d) {
    auto undo = ca::LayerPresentation::apply(d.window->layer(), ca::currentMediaTime());
    auto image = renderFrame(d);
    undo();
    return image;
}

Dashboard& dashboard() {
    static Dashboard d = [] {
        auto made = makeDashboard();
        startAnimations(made);
        // The drawing layer's surface pool and caches fill over the first
        // frames; the figures are those of an application drawing steadily.
        for (int i = 0; i < 60; ++i) presentAndRender(made);
        return made;
    }();
    return d;
}

void BM_DashboardBackgroundFrame(benchmark::State& state) {
    auto& d = dashboard();
    for (auto _ : state) benchmark::DoNotOptimize(presentAndRender(d));
}
BENCHMARK(BM_DashboardBackgroundFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    applyAllocatorSettings();  // as the application starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto& d = dashboard();
    const double frame = medianMs(31, [&] { presentAndRender(d); });
    auto undo = ca::LayerPresentation::apply(d.window->layer(), ca::currentMediaTime());
    const double render = medianMs(31, [&] { renderFrame(d); });
    // KEELBOX_BENCH_PNG=path keeps one frame to look at.
    if (const char* png = std::getenv("KEELBOX_BENCH_PNG")) cg::LayerRenderer::writePNG(renderFrame(d), png);
    undo();
    std::printf("figure: dashboard backgrounds frame 640x1136 (presentation + render): median %.2f ms (target < 8 ms)\n",
                frame);
    std::printf("figure: dashboard backgrounds render alone: median %.2f ms\n", render);
    std::printf("ratio: frame median / target %.2f\n", frame / 8.0);
    benchmark::Shutdown();
    return 0;
}
