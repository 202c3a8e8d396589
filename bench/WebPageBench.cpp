// A help page as the help popup shows it: the HTML and help.css read,
// parsed, laid out 290 points wide and drawn at scale 2. Target: under
// 50 ms for all of that together.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench/support/BenchmarkMain.h"
#include "platform/foundation/Bundle.h"
#include "platform/graphics/Context.h"
#include "platform/ui/web/WebPageDocument.h"

namespace {

constexpr double kPageWidth = 290;
constexpr double kPageHeight = 420;
constexpr double kScale = 2;

std::string helpPage(std::string& url) {
    auto found = ns::Bundle::mainBundle()->URLForResource("2_4G", "html", "helpsHTML/en");
    if (!found) return {};
    url = found->absoluteString();
    std::ifstream in(found->path());
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void BM_HelpPageParseLayoutAndDraw(benchmark::State& state) {
    std::string url;
    const std::string html = helpPage(url);
    if (html.empty()) {
        state.SkipWithError("the help page is missing");
        return;
    }
    for (auto _ : state) {
        ui::web::WebPageDocument page(html, url);
        const cg::Size size = page.layout(kPageWidth, kPageHeight);
        auto context = cg::Context::createImageContext(size, true, kScale);
        page.draw(*context, cg::RectMake(0, 0, size.width, size.height));
        benchmark::DoNotOptimize(context);
    }
}
BENCHMARK(BM_HelpPageParseLayoutAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return keelbox::bench::runBenchmarksAsTheApplication(argc, argv); }
