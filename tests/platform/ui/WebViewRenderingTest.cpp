// The web view rendering real pages: a help page with its style sheet, a
// link tapped on a rendered page, remote pages over HTTPS (trusted and
// foreign certificates), and bad input that must neither crash nor hang.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "emulator/HttpServer.h"
#include "emulator/TestPKI.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchDriver.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace ui;
using keelbox::test::runMainLoopUntil;

namespace {

// Remote pages are given this long to end in the tests (real time).
constexpr double kRealWait = 15.0;

// ended is cleared when a load starts and set on finish or fail, and waitForEnd polls it. log
// keeps every event in order.
struct LoadLog : WebViewDelegate {
    std::vector<std::string> log;
    ns::ErrorPtr error;
    bool ended = false;
    // Always allows the navigation. The prefix tells a clicked link from any other load.
    bool shouldStartLoadWithRequest(WebView&, const std::string& url, WebViewNavigationType type) override {
        log.push_back((type == WebViewNavigationType::LinkClicked ? "link " : "load ") + url);
        ended = false;
        return true;
    }
    void webViewDidFinishLoad(WebView&) override {
        log.push_back("finish");
        ended = true;
    }
    void didFailLoadWithError(WebView&, const ns::ErrorPtr& e) override {
        // The error code is recorded in the log line, so each case can name the failure it
        // expects.
        log.push_back("fail " + std::to_string(e->code()));
        error = e;
        ended = true;
    }
};

std::string writeFile(const std::string& name, const std::string& bytes) {
    const fs::path path = fs::path(keelbox::test::sandboxHome()) / "pages" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return ns::URL::fileURLWithPath(path.string())->absoluteString();
}

std::string helpPageURL(const std::string& name) {
    auto url = ns::Bundle::mainBundle()->URLForResource(name, "html", "helpsHTML/en");
    // The URL is an empty string when the bundle has no such resource.
    return url ? url->absoluteString() : "";
}

// The page drawn at scale 2 as a person would see it.
std::shared_ptr<cg::Context> drawPage(WebView& web) {
    const cg::Size size = web.pageView()->bounds().size;
    // The context is opaque at scale 2, so each point is 2 device pixels. It is filled white first
    // so unpainted areas have a known colour.
    auto context = cg::Context::createImageContext(size, true, 2);
    context->setRGBFillColor(1, 1, 1, 1);
    context->fillRect(cg::RectMake(0, 0, size.width, size.height));
    web.pageView()->document()->draw(*context, cg::RectMake(0, 0, size.width, size.height));
    return context;
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

bool near(const cg::RGBA& pixel, int r, int g, int b) {
    // Channels are 0 to 1. A pixel matches when each channel is within 6 of the 0 to 255 value.
    auto close = [](double channel, int want) { return std::abs(channel * 255 - want) <= 6; };
    return close(pixel.r, r) && close(pixel.g, g) && close(pixel.b, b);
}

// Pixels of a colour in a band of rows (device pixels).
int countColour(const cg::Context& context, std::size_t fromRow, std::size_t toRow, int r, int g, int b) {
    int count = 0;
    // toRow is clamped to the image height, so callers may pass the height itself as the end.
    for (std::size_t y = fromRow; y < std::min(toRow, context.height()); ++y)
        for (std::size_t x = 0; x < context.width(); ++x) count += near(context.pixel(x, y), r, g, b);
    return count;
}

class WebViewRenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = Window::create(Screen::mainScreen()->bounds());
        web = WebView::create(cg::RectMake(0, 0, 320, 400));
        web->setDelegate(log);
        window->addSubview(web);
        window->makeKeyAndVisible();
    }
    bool waitForEnd(double seconds = kRealWait) {
        // Runs the main loop in real time until a load ends. It returns false if that takes longer
        // than seconds.
        return runMainLoopUntil([&] { return log->ended; }, seconds);
    }

    std::shared_ptr<LoadLog> log = std::make_shared<LoadLog>();
    WindowPtr window;
    std::shared_ptr<WebView> web;
};

TEST_F(WebViewRenderingTest, AHelpPageIsDrawnWithItsStyleSheet) {
    web->loadRequest(helpPageURL("2_4G"));
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(log->log.back(), "finish");
    const auto& document = web->pageView()->document();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->title(), "The 2.4 GHz channel");
    EXPECT_GT(web->scrollView()->contentSize().height, 300) << "headings, paragraphs and a list take room";

    auto picture = drawPage(*web);
    // help.css: the grey page, its green first heading 16 points from the top.
    EXPECT_TRUE(near(picture->pixel(4, 4), 248, 248, 248));
    // Device rows 32 to 72 are points 16 to 36, the band of the first heading.
    EXPECT_GT(countColour(*picture, 32, 72, 0x0a, 0xa7, 0x4b), 100) << "the heading is green";
    // From device row 200 (100 points) to the bottom, no pixel has the heading's green.
    EXPECT_EQ(countColour(*picture, 200, picture->height(), 0x0a, 0xa7, 0x4b), 0) << "nothing else is";
}

TEST_F(WebViewRenderingTest, ATappedLinkAsksTheDelegateThenLoadsTheNextPageAndBackReturns) {
    const std::string next = writeFile("next.html", "<title>Second</title><p>The second page.</p>");
    const std::string first = writeFile(
        "first.html", "<body style='margin:0'><a href='next.html' style='display:block;height:120px'>Next</a></body>");
    web->loadRequest(first);
    ASSERT_TRUE(waitForEnd());

    TouchDriver finger(keelbox::test::advance);
    // The link is a 120-point block at the very top with no margin, so (60, 60) lands on it.
    finger.tap(window, {60, 60});
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(log->log, (std::vector<std::string>{"load " + first, "finish", "link " + next, "finish"}));
    EXPECT_EQ(web->currentURL(), next);
    EXPECT_EQ(web->pageView()->document()->title(), "Second");

    // A tap beside any link loads nothing.
    finger.tap(window, {60, 300});
    // Pending main-loop work is run, so a mistaken load would show up as a fifth log entry.
    keelbox::test::drainMainLoop();
    EXPECT_EQ(log->log.size(), 4u);

    // Going back reports through the same delegate, so waitForEnd applies again.
    web->goBack();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(web->currentURL(), first);
}

TEST_F(WebViewRenderingTest, ALongPageScrollsWithTheWheelAndADrag) {
    std::string html;
    for (int i = 0; i < 80; ++i) html += "<p>Paragraph " + std::to_string(i) + "</p>";
    web->loadHTMLString(html, "");
    ASSERT_TRUE(waitForEnd());
    ASSERT_GT(web->scrollView()->contentSize().height, 1000);
    // One wheel step moves the offset by exactly its 120 points.
    EXPECT_TRUE(web->scrollView()->scrollByWheel({0, 120}));
    EXPECT_EQ(web->scrollView()->contentOffset().y, 120);
    TouchDriver finger(keelbox::test::advance);
    // A further 200-point upward drag takes the offset past 250.
    finger.drag(window, {160, 300}, {160, 100}, 0.3);
    EXPECT_GT(web->scrollView()->contentOffset().y, 250);
}

// An HTTPS page from a server whose certificate chains to the emulator's CA
// (trusted as an extra anchor) renders; from an impostor it fails.
TEST_F(WebViewRenderingTest, RemotePagesOverHTTPSRenderWhenTrustedAndFailWithAForeignCertificate) {
    struct Case {
        emulator::Identity identity;
        std::string ending;
    };
    // The server code is the same in both cases. Only the identity it presents changes, and so
    // does the ending expected.
    for (const Case& c : {Case{emulator::Identity::Server, "finish"}, Case{emulator::Identity::ForeignServer, "fail -1202"}}) {
        emulator::HttpServer server({.https = true, .identity = c.identity});
        server.route("GET", "/page", [](const emulator::LoggedRequest&, emulator::Reply& reply) {
            reply.contentType = "text/html";
            reply.body = "<title>Remote</title><h1>Hello</h1>";
        });
        ASSERT_TRUE(server.start());
        // The emulator's root CA is an extra anchor for each load.
        web->setLoadOptions({.timeout = 10, .anchors = {sec::Certificate::createWithData(emulator::TestPKI::rootCA())}});
        // Cleared so back() is this load's ending.
        log->log.clear();
        web->loadRequest(server.url("/page"));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(log->log.back(), c.ending);
        if (c.ending == "finish") {
            EXPECT_EQ(web->pageView()->document()->title(), "Remote");
        }
    }
}

// Bad input ends in the delegate within its time, and the view stays usable.
TEST_F(WebViewRenderingTest, BadInputNeverCrashesOrHangsTheView) {
    emulator::HttpServer server;
    server.route("GET", "/huge", [](const emulator::LoggedRequest&, emulator::Reply& reply) {
        reply.contentType = "text/html";
        // 10 MiB of 'x' is produced on demand instead of being held in memory.
        reply.streamLength = 10 * 1024 * 1024;
        reply.streamFill = [](std::uint64_t, char* out, std::size_t length) { std::fill(out, out + length, 'x'); };
    });
    server.route("GET", "/silent", [](const emulator::LoggedRequest&, emulator::Reply& reply) { reply.body = "late"; });
    server.setFault("/silent", emulator::Fault::stalling());
    ASSERT_TRUE(server.start());
    // The 8-byte PNG signature followed by 12 other bytes makes 20, so only the header is valid.
    const std::string brokenImage = writeFile("broken.png", std::string("\x89PNG\r\n\x1a\nnot an image", 20));
    // broken.png is used twice, as an img and as a CSS background, beside a missing jpg.
    const std::string pageWithImage = writeFile(
        "image.html", "<p>Before</p><img src='broken.png' width='50' height='50'><img src='missing.jpg'>"
                      "<div style='background:url(broken.png)'>After</div>");

    struct Case {
        std::string name;
        std::function<void()> load;
        std::string ending;
    };
    const std::vector<Case> cases = {
        {"malformed markup",
         [&] {
             web->loadHTMLString("<html><body><table><tr><td>cell<p>open<ul><li>one<li><b><i>two</table></div>"
                                 "</span>&bogus;&#xFFFFFFFF;<img src=><a href=>x</a><style>p{color:</style><",
                                 "");
         },
         "finish"},
        {"markup nested 100000 deep", [&] { web->loadHTMLString(repeated("<div>", 100000) + "deep", ""); },
         "fail -1017"},
        {"a 10 MB page", [&] { web->loadRequest(server.url("/huge")); }, "fail -1103"},
        {"10 MB of markup given as text", [&] { web->loadHTMLString(std::string(10 * 1024 * 1024, 'x'), ""); },
         "fail -1103"},
        {"an image that does not decode", [&] { web->loadRequest(pageWithImage); }, "finish"},
        {"a page that never answers",
         [&] {
             // The count is taken before the load, so the wait below sees this request arrive.
             const std::size_t before = server.log().count();
             web->loadRequest(server.url("/silent"));
             // The time-out runs on the clock: once the request is out, the
             // view waits (still loading, nothing blocked) until it passes.
             ASSERT_TRUE(runMainLoopUntil([&] { return server.log().count() > before; }, kRealWait));
             EXPECT_TRUE(web->isLoading());
             // Moving the test clock by the load's timeout fires the time-out without waiting in
             // real time.
             keelbox::test::advance(web->loadOptions().timeout);
         },
         "fail -1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log->log.clear();
        // Cleared again in case a load ends without asking shouldStartLoadWithRequest first. The
        // previous case's end must not satisfy waitForEnd at once.
        log->ended = false;
        c.load();
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(log->log.back(), c.ending);
        // A finished page is also drawn, so drawing such input is exercised too.
        if (c.ending == "finish") drawPage(*web);
    }
    // Still a working view.
    log->ended = false;
    // After every bad case, a small page still loads and parses in the same view.
    web->loadHTMLString("<title>Fine</title>", "");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(web->pageView()->document()->title(), "Fine");
}

}  // namespace
