// The popup's background: a full 640 x 1136 screen (320 x 568 points at
// scale 2) captured at a third of the scale and blurred with radius 1, as
// the popup does on every appearance. Target: under 20 ms for capture and
// blur together.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchmarkMain.h"
#include "platform/graphics/ci/Context.h"
#include "platform/render/LayerRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "widgets/TAVOBlurView.h"

namespace {

// Builds a 320 x 568 point window holding 20 labels, each 24 high and placed 27 points apart, with
// two background colours alternating by row; the last row spans y = 523 to 547, inside the window.
std::shared_ptr<ui::Window> makeScreen() {
    auto window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    window->setBackgroundColor(ui::Color::white(0.97));
    window->setHidden(false);
    for (int row = 0; row < 20; ++row) {
        auto line = ui::Label::create(cg::RectMake(10, 10 + row * 27, 300, 24));
        line->setText("Connected device " + std::to_string(row));
        line->setBackgroundColor(row % 2 ? ui::Color::rgb255(26, 202, 69) : ui::Color::rgb255(60, 120, 220));
        window->addSubview(line);
    }
    return window;
}

void BM_CaptureAndBlurFullScreen(benchmark::State& state) {
    auto window = makeScreen();
    auto context = ci::Context::contextWithOptions();
    // The screen factor of 2 is divided by the blur view's own divisor, so this captures at the
    // size the view uses; a divisor of 3 would give 2/3, about 213 x 379 pixels.
    const double scale = 2.0 / TAVOBlurView::kCaptureScaleDivisor;
    // Window and context are made once outside the loop, so each iteration times only the
    // snapshot, its wrapping as an image and the blur.
    for (auto _ : state) {
        auto capture = ui::Image::imageWithCGImage(cg::LayerRenderer::snapshotView(*window, scale), scale);
        auto blurred = TAVOBlurView::blurredImage(capture, context);
        benchmark::DoNotOptimize(blurred);
    }
}
BENCHMARK(BM_CaptureAndBlurFullScreen)->Unit(benchmark::kMillisecond);

void BM_BlurOnly(benchmark::State& state) {
    auto window = makeScreen();
    auto context = ci::Context::contextWithOptions();
    const double scale = 2.0 / TAVOBlurView::kCaptureScaleDivisor;
    // Captured once before the loop; this benchmark's time subtracted from the full one leaves the
    // capture's cost.
    auto capture = ui::Image::imageWithCGImage(cg::LayerRenderer::snapshotView(*window, scale), scale);
    for (auto _ : state) benchmark::DoNotOptimize(TAVOBlurView::blurredImage(capture, context));
}
BENCHMARK(BM_BlurOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return keelbox::bench::runBenchmarksAsTheApplication(argc, argv); }
