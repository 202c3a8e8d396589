/*
 * Tests the networking extensions for image views, buttons, activity indicators, refresh controls,
 * progress views, alert views and web views against an emulated local image host. The fixture
 * starts that host, registers a few images of distinct sizes, a delayed image and a 404 JSON
 * answer, and builds a one-pixel placeholder. Each test hands a view and a request to an
 * extension, then spins the main loop with runMainLoopUntil until the expected image size, text or
 * finished state appears, because results are delivered there. Server-side request counts and
 * fault hooks (held answers, refused connections) tell cache hits from real loads and shape the
 * failure paths.
 */
#include <gtest/gtest.h>

#include "emulator/AnswerHold.h"
#include "emulator/ImageHost.h"
#include "net/http/TNHTTPRequestOperation.h"
#include "net/http/TNNetworkingNotifications.h"
#include "net/views/TNImageCache.h"
#include "net/views/UIActivityIndicatorViewTNNetworking.h"
#include "net/views/UIAlertViewTNNetworking.h"
#include "net/views/UIButtonTNNetworking.h"
#include "net/views/UIImageViewTNNetworking.h"
#include "net/views/UIProgressViewTNNetworking.h"
#include "net/views/UIRefreshControlTNNetworking.h"
#include "net/views/UIWebViewTNNetworking.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/Harness.h"

namespace {

using keelbox::test::drainMainLoop;
using keelbox::test::runMainLoopUntil;

// Gives setSharedImageCache a distinct typeid to key a separate cache on; it only inherits
// ImageView's constructors.
class FancyImageView : public ui::ImageView {
    using ui::ImageView::ImageView;
};

class TNViewExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a running host every later request has nowhere to go, so setup stops here.
        ASSERT_TRUE(host.start());
        // The assets have different pixel sizes (12x8, 20x10, 5x5) so shows() can tell which one a
        // view ended up with.
        host.addPNG("/a.png", 12, 8);
        host.addJPEG("/b.jpg", 20, 10);
        host.addPNG("/slow.png", 5, 5);
        host.setDelay("/slow.png", 0.4);
        // A 404 that still carries a response body; the failure paths that see it expect error
        // code -1011.
        host.addBytes("/missing.png", "{}", "application/json", 404);
        // At 1x1 the placeholder can never pass shows() for any served asset.
        placeholder = ui::Image::imageWithCGImage(cg::Image::create(1, 1));
    }
    // Paths are resolved against the started host's address, so every request goes to the emulated
    // server.
    ns::URLRequest request(const std::string& path) { return ns::URLRequest(ns::URL::URLWithString(host.url(path))); }
    // Pixel sizes: the image serializer gives the screen's scale.
    static bool shows(const ui::ImagePtr& image, std::size_t width, std::size_t height) {
        // A null image fails before CGImage() is touched.
        return image && image->CGImage()->width() == width && image->CGImage()->height() == height;
    }

    emulator::ImageHost host;
    ui::ImagePtr placeholder;
};

TEST_F(TNViewExtensionsTest, ImageViewsLoadOnceAndThenAnswerFromTheirClassCache) {
    auto view = ui::ImageView::create();
    UIImageViewTNNetworking::setImageWithURLRequest(view, request("/a.png"), placeholder);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_TRUE(UIImageViewTNNetworking::imageRequestOperation(view));
    ASSERT_TRUE(runMainLoopUntil([&] { return shows(view->image(), 12, 8); }));
    // Once the image is shown the view no longer holds an operation.
    EXPECT_FALSE(UIImageViewTNNetworking::imageRequestOperation(view));

    // A hit starts nothing and passes neither request nor response.
    auto second = ui::ImageView::create();
    bool hit = false;
    UIImageViewTNNetworking::setImageWithURLRequest(
        second, request("/a.png"), placeholder,
        [&](const std::optional<ns::URLRequest>& r, const ns::HTTPURLResponsePtr& response, const ui::ImagePtr& image) {
            // A cache hit is recognised by the empty request and response and by getting the very
            // image object the first view shows.
            hit = !r && !response && image == view->image();
        });
    // This is checked without spinning the loop, so the hit callback must have run inside
    // setImageWithURLRequest.
    EXPECT_TRUE(hit);
    // One request so far: the second view's load never reached the server.
    EXPECT_EQ(host.requestCount("/a.png"), 1u);

    // Reloading policies miss the cache; the result is stored all the same.
    ns::MutableURLRequest reload(request("/a.png"));
    reload.setCachePolicy(ns::kURLRequestReloadIgnoringLocalCacheData);
    UIImageViewTNNetworking::setImageWithURLRequest(second, reload, nullptr);
    ASSERT_TRUE(runMainLoopUntil([&] { return !UIImageViewTNNetworking::imageRequestOperation(second); }));
    EXPECT_EQ(host.requestCount("/a.png"), 2u);
    // The reload stored a freshly decoded image, a different object from the one the first view
    // shows.
    EXPECT_NE(TNImageCache::defaultCache()->cachedImageForRequest(request("/a.png")), view->image());

    // A subclass with its own cache does not see the default one.
    auto custom = TNImageCache::create();
    // Image views whose dynamic type is FancyImageView now read and write the custom cache.
    UIImageViewTNNetworking::setSharedImageCache(custom, typeid(FancyImageView));
    auto fancy = ui::View::make<FancyImageView>();
    UIImageViewTNNetworking::setImageWithURLRequest(fancy, request("/a.png"), placeholder);
    EXPECT_EQ(fancy->image(), placeholder);
    ASSERT_TRUE(runMainLoopUntil([&] { return shows(fancy->image(), 12, 8); }));
    EXPECT_TRUE(custom->cachedImageForRequest(request("/a.png")));
    // Puts the FancyImageView cache setting back to nullptr.
    UIImageViewTNNetworking::setSharedImageCache(nullptr, typeid(FancyImageView));

    ns::NotificationCenter::defaultCenter()->postNotificationName(ns::UIApplicationDidReceiveMemoryWarningNotification);
    // The memory-warning notification leaves the default cache empty.
    EXPECT_EQ(TNImageCache::defaultCache()->count(), 0u);
}

TEST_F(TNViewExtensionsTest, ASecondImageLoadCancelsTheFirstWhoseAnswerIsDropped) {
    // The first answer is held at the server until the second image is in,
    // so that the first request is surely on its way when it is cancelled.
    auto hold = std::make_shared<emulator::AnswerHold>();
    host.server().setFault("/slow.png", emulator::Fault::heldBy(hold));
    auto view = ui::ImageView::create();
    // Counts both the success and the failure callback of the first load, so any late report shows
    // up.
    int firstReports = 0;
    UIImageViewTNNetworking::setImageWithURLRequest(
        view, request("/slow.png"), placeholder, [&](auto&, auto&, auto&) { ++firstReports; },
        [&](auto&, auto&, auto&) { ++firstReports; });
    // Kept so its state can be inspected after the second load replaces it on the view.
    auto first = UIImageViewTNNetworking::imageRequestOperation(view);
    ASSERT_TRUE(first);
    // Waits until the server has actually received the first request, so the cancel hits a request
    // already under way.
    ASSERT_TRUE(runMainLoopUntil([&] { return host.requestCount("/slow.png") == 1; }));
    ui::ImagePtr got;
    UIImageViewTNNetworking::setImageWithURLRequest(view, request("/b.jpg"), placeholder,
                                                    [&](auto&, auto&, const ui::ImagePtr& image) { got = image; });
    // The cancel happens synchronously, inside the second setImageWithURLRequest call.
    EXPECT_TRUE(first->isCancelled());
    ASSERT_TRUE(runMainLoopUntil([&] { return got && first->isFinished(); }));
    EXPECT_TRUE(shows(got, 20, 10));

    // The first answer now leaves the server; had it not been dropped, it
    // would reach the callbacks soon after.
    hold->release();
    ASSERT_TRUE(runMainLoopUntil([&] { return host.answeredCount("/slow.png") == 1; }));
    // The predicate is never true, so the loop runs the whole 0.3 span, giving a late callback
    // time to arrive.
    runMainLoopUntil([] { return false; }, 0.3);
    EXPECT_EQ(firstReports, 0);
    EXPECT_EQ(view->image(), placeholder);  // a success callback shows nothing itself
}

TEST_F(TNViewExtensionsTest, ButtonsLoadImagesPerStateAndReportFailuresOnlyWithAResponse) {
    auto button = ui::Button::create();
    // The highlighted state starts with the placeholder; the normal background image has none.
    UIButtonTNNetworking::setImageForState(button, ui::ControlStateHighlighted, ns::URL::URLWithString(host.url("/a.png")),
                                           placeholder);
    UIButtonTNNetworking::setBackgroundImageForState(button, ui::ControlStateNormal,
                                                     ns::URL::URLWithString(host.url("/b.jpg")));
    EXPECT_EQ(button->imageForState(ui::ControlStateHighlighted), placeholder);
    ASSERT_TRUE(runMainLoopUntil([&] {
        return shows(button->imageForState(ui::ControlStateHighlighted), 12, 8) &&
               shows(button->backgroundImageForState(ui::ControlStateNormal), 20, 10);
    }));
    // value_or("") turns a missing Accept header into an ordinary mismatch.
    EXPECT_EQ(host.server().log().entries()[0].header("Accept").value_or(""), "image/*");

    ns::ErrorPtr withResponse;
    // No placeholder and no success block; only the failure block is observed.
    UIButtonTNNetworking::setImageForState(button, ui::ControlStateNormal, request("/missing.png"), nullptr, nullptr,
                                           [&](const ns::ErrorPtr& e) { withResponse = e; });
    ASSERT_TRUE(runMainLoopUntil([&] { return withResponse != nullptr; }));
    // A 404 that arrives with a response is reported as -1011.
    EXPECT_EQ(withResponse->code(), -1011);

    // A refused connection yields a failure with no HTTP response at all.
    host.server().setFault("/refused.png", emulator::Fault::refusing());
    bool reported = false;
    UIButtonTNNetworking::setImageForState(button, ui::ControlStateNormal, request("/refused.png"), nullptr, nullptr,
                                           [&](const ns::ErrorPtr&) { reported = true; });
    auto operation = UIButtonTNNetworking::imageRequestOperation(button);
    ASSERT_TRUE(runMainLoopUntil([&] { return operation->isFinished(); }));
    // Runs whatever was queued when the operation finished, so a pending failure callback would
    // already have set reported.
    drainMainLoop();
    EXPECT_FALSE(reported);
}

TEST_F(TNViewExtensionsTest, IndicatorsFollowTheStartAndFinishOfTheirOperationOnly) {
    auto indicator = ui::ActivityIndicatorView::create();
    auto refresh = ui::RefreshControl::create();
    auto first = TNHTTPRequestOperation::create(request("/slow.png"));
    auto second = TNHTTPRequestOperation::create(request("/a.png"));
    UIActivityIndicatorViewTNNetworking::setAnimatingWithStateOfOperation(indicator, first);
    UIRefreshControlTNNetworking::setRefreshingWithStateOfOperation(refresh, first);
    // Attaching to an operation that has not started leaves the indicator still.
    EXPECT_FALSE(indicator->isAnimating());

    first->start();
    ASSERT_TRUE(runMainLoopUntil([&] { return indicator->isAnimating() && refresh->isRefreshing(); }));
    ASSERT_TRUE(runMainLoopUntil([&] { return first->isFinished(); }));
    // Both views stop again after the operation finishes.
    ASSERT_TRUE(runMainLoopUntil([&] { return !indicator->isAnimating() && !refresh->isRefreshing(); }));

    // Following another operation detaches from the first: once the start
    // of the one left has been told on the main loop, and whatever that
    // start queued there has run, the indicator has not moved.
    auto third = TNHTTPRequestOperation::create(request("/slow.png"));
    UIActivityIndicatorViewTNNetworking::setAnimatingWithStateOfOperation(indicator, third);
    // Switching to the second operation stops the indicator following the third.
    UIActivityIndicatorViewTNNetworking::setAnimatingWithStateOfOperation(indicator, second);
    auto center = ns::NotificationCenter::defaultCenter();
    bool thirdStartTold = false;
    // The observer is filtered on the third operation as the notification's object, so only its
    // start sets the flag.
    ns::ScopedObserver toldOfStart(
        center, center->addObserverForName(TNNetworkingOperationDidStartNotification,
                                           ns::Value(std::static_pointer_cast<ns::Object>(third)), nullptr,
                                           [&](const ns::NotificationPtr&) { thirdStartTold = true; }));
    third->start();
    ASSERT_TRUE(runMainLoopUntil([&] { return thirdStartTold; }));
    drainMainLoop();
    // The third operation's start reached the main loop, yet the indicator, which now follows the
    // second, stayed still.
    EXPECT_FALSE(indicator->isAnimating());
    // A finished operation only detaches.
    indicator->startAnimating();
    UIActivityIndicatorViewTNNetworking::setAnimatingWithStateOfOperation(indicator, first);
    // Attaching to the already finished first operation leaves a manually started animation
    // running.
    EXPECT_TRUE(indicator->isAnimating());
    // Cancelled so the slow request does not outlive the test.
    third->cancel();
    ASSERT_TRUE(runMainLoopUntil([&] { return third->isFinished(); }));
}

TEST_F(TNViewExtensionsTest, ProgressViewsFollowDownloadProgressAfterTheOperationsOwnCallback) {
    // A body of 200000 bytes, whose expected total the operation's own progress block records.
    std::string body(200000, 'p');
    host.addBytes("/big.bin", body, "application/octet-stream");
    auto operation = TNHTTPRequestOperation::create(request("/big.bin"));
    std::int64_t seenByOwnCallback = 0;
    operation->setDownloadProgressBlock([&](std::int64_t, std::int64_t total, std::int64_t) { seenByOwnCallback = total; });
    auto bar = ui::ProgressView::create();
    UIProgressViewTNNetworking::setProgressWithDownloadProgressOfOperation(bar, operation, false);
    UIProgressViewTNNetworking::setDownloadProgressAnimated(bar, true);
    EXPECT_TRUE(UIProgressViewTNNetworking::downloadProgressAnimated(bar));
    // The download and upload animated flags are kept separately; setting one leaves the other
    // false.
    EXPECT_FALSE(UIProgressViewTNNetworking::uploadProgressAnimated(bar));
    operation->start();
    ASSERT_TRUE(runMainLoopUntil([&] { return operation->isFinished() && bar->progress() == 1.0; }));
    // Attaching the progress view did not replace the operation's own block; it still saw the
    // total of 200000.
    EXPECT_EQ(seenByOwnCallback, 200000);
}

TEST_F(TNViewExtensionsTest, AnOperationErrorShowsOneAlertWithTextsFromTheError) {
    struct Case {
        // In order, the cases show the choice of texts: a recovery suggestion becomes the message
        // under the description; otherwise a failure reason does; a description alone becomes the
        // message under "Error"; with nothing, the message is built from domain and code, here
        // "Domain Error: 7".
        ns::Dictionary info;
        std::string title, message;
    } cases[] = {
        {ns::Dictionary{{ns::kLocalizedDescriptionKey, "Failed"}, {"NSLocalizedRecoverySuggestion", "Retry"}},
         "Failed", "Retry"},
        {ns::Dictionary{{ns::kLocalizedDescriptionKey, "Failed"}, {ns::kLocalizedFailureReasonErrorKey, "Offline"}},
         "Failed", "Offline"},
        {ns::Dictionary{{ns::kLocalizedDescriptionKey, "Failed"}}, "Error", "Failed"},
        {ns::Dictionary{}, "Error", "Domain Error: 7"},
    };
    for (const auto& c : cases) {
        auto [title, message] = UIAlertViewTNNetworking::titleAndMessageForError(ns::Error::create("Domain", 7, c.info));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(message, c.message);
    }

    auto center = ns::NotificationCenter::defaultCenter();
    // Baseline count, so the observers added by the alert extension can be counted exactly.
    const std::size_t registrations = center->registrationCount();
    auto good = TNHTTPRequestOperation::create(request("/a.png"));
    UIAlertViewTNNetworking::showAlertViewForRequestOperationWithErrorOnCompletion(good, nullptr);
    // A connection failure: the error is the operation's at once.
    host.server().setFault("/refused.png", emulator::Fault::refusing());
    auto bad = TNHTTPRequestOperation::create(request("/refused.png"));
    UIAlertViewTNNetworking::showAlertViewForRequestOperationWithErrorOnCompletion(bad, nullptr, "Close", {"Again", "Never"});
    // Each of the two operations added one notification observer.
    EXPECT_EQ(center->registrationCount(), registrations + 2);
    good->start();
    bad->start();
    ASSERT_TRUE(runMainLoopUntil([&] { return good->isFinished() && bad->isFinished(); }));
    // An operation is finished a moment before its notification is posted:
    // each observer removes itself once it has heard its own.
    ASSERT_TRUE(runMainLoopUntil([&] { return center->registrationCount() == registrations; }));
    drainMainLoop();
    auto alerts = ui::AlertView::visibleAlerts();
    // Only the failed operation produced an alert; the successful one showed nothing.
    ASSERT_EQ(alerts.size(), 1u);
    auto texts = UIAlertViewTNNetworking::titleAndMessageForError(bad->error());
    EXPECT_EQ(alerts[0]->title, texts.first);
    EXPECT_EQ(alerts[0]->message, texts.second);
    EXPECT_FALSE(texts.second.empty());
    // Two buttons: the cancel title and then "Again"; "Never" does not appear among them.
    EXPECT_EQ(alerts[0]->numberOfButtons(), 2);
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "Close");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), "Again");
    EXPECT_EQ(center->registrationCount(), registrations);
}

TEST_F(TNViewExtensionsTest, WebViewsLoadTextThroughAnOperationInTheResponsesEncoding) {
    // A single Latin-1 byte, with the charset named in the Content-Type header.
    host.addBytes("/latin.html", "<p>caf\xe9</p>", "text/html; charset=iso-8859-1");
    host.addBytes("/plain.html", "<p>na\xc3\xafve</p>", "text/html");
    auto web = ui::WebView::create();
    std::string seen;
    UIWebViewTNNetworking::loadRequest(web, request("/latin.html"), nullptr,
                                       [&](const ns::HTTPURLResponsePtr&, const std::string& text) {
                                           seen = text;
                                           return text + "<p>extra</p>";
                                       },
                                       nullptr);
    ASSERT_TRUE(runMainLoopUntil([&] { return !web->loadedHTML().empty(); }));
    // The block receives text already converted from the named charset to UTF-8.
    EXPECT_EQ(seen, "<p>caf\xc3\xa9</p>");
    // Whatever the block returns is what the web view loads.
    EXPECT_EQ(web->loadedHTML(), "<p>caf\xc3\xa9</p><p>extra</p>");
    // The loaded page's URL is the request's URL.
    EXPECT_EQ(web->currentURL(), host.url("/latin.html"));

    // No encoding named: UTF-8.
    UIWebViewTNNetworking::loadRequest(web, request("/plain.html"), nullptr, nullptr, nullptr);
    ASSERT_TRUE(runMainLoopUntil([&] { return web->loadedHTML() == "<p>na\xc3\xafve</p>"; }));

    ns::ErrorPtr failed;
    UIWebViewTNNetworking::loadRequest(web, request("/missing.png"), nullptr, nullptr,
                                       [&](const ns::ErrorPtr& e) { failed = e; });
    ASSERT_TRUE(runMainLoopUntil([&] { return failed != nullptr; }));
    // A 404 reaches the web view's failure block with the same -1011 code the buttons see.
    EXPECT_EQ(failed->code(), -1011);
}

}  // namespace
