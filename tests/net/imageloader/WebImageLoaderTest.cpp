/*
 * Drives the image loading stack against a local emulated host that serves PNG, JPEG and HTML
 * replies, and checks what views and buttons show and how many requests reach the host. Views and
 * buttons ask through UIImageViewWebCache and UIButtonWebCache, which go to the shared
 * WebImageManager. The manager lets all waiters for a URL share one download, remembers URLs whose
 * reply was not an image, and stores results in the shared WebImageCache, both in memory and on
 * disk. Most checks run the main loop in real time until answers arrive, while disk ageing is
 * driven by the virtual clock. The prefetcher and the decoder are checked last; the decoder's
 * answer comes back on the main thread.
 */
#include <gtest/gtest.h>

#include "emulator/AnswerHold.h"
#include "emulator/ImageHost.h"
#include "emulator/SampleImages.h"
#include "net/imageloader/UIButtonWebCache.h"
#include "net/imageloader/UIImageForceDecode.h"
#include "net/imageloader/UIImageViewWebCache.h"
#include "net/imageloader/WebImageDecoder.h"
#include "net/imageloader/WebImageCache.h"
#include "net/imageloader/WebImageManager.h"
#include "net/imageloader/WebImagePrefetcher.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/FileData.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Thread.h"
#include "tests/support/Harness.h"

namespace {

using keelbox::test::advance;
using keelbox::test::drainMainLoop;
using keelbox::test::runMainLoopUntil;

// Each test starts the host with two images of different sizes plus a path that answers with HTML,
// and uses a 1x1 placeholder that no served image matches.
class WebImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        host.addPNG("/pics/red.png", 12, 8);
        host.addJPEG("/pics/blue.jpg", 20, 10);
        host.addHTML("/pics/missing.png");
        placeholder = ui::Image::imageWithCGImage(cg::Image::create(1, 1));
    }
    // Full URL on the emulated host for a path.
    ns::URLPtr url(const std::string& path) { return ns::URL::URLWithString(host.url(path)); }
    // The sizes tell the served images apart: 12x8 is red.png and 20x10 is blue.jpg.
    static bool shows(const ui::ImageViewPtr& view, double width, double height) {
        return view->image() && view->image()->size().width == width && view->image()->size().height == height;
    }
    // Real time for pending answers to arrive while the main loop runs.
    static void settle(double seconds) {
        // The predicate never holds, so the loop runs for the whole time given.
        runMainLoopUntil([] { return false; }, seconds);
    }

    emulator::ImageHost host;
    ui::ImagePtr placeholder;
};

TEST_F(WebImageLoaderTest, ViewsAskingForOneURLShareOneDownloadAndAllShowTheImage) {
    // The 0.3 s delay keeps the first download running while the other two ask, so they have to
    // join it.
    host.setDelay("/pics/blue.jpg", 0.3);
    auto first = ui::ImageView::create();
    auto second = ui::ImageView::create();
    auto button = ui::Button::create();
    UIImageViewWebCache::setImageWithURL(first, url("/pics/blue.jpg"), placeholder);
    UIImageViewWebCache::setImageWithURL(second, url("/pics/blue.jpg"), placeholder);
    UIButtonWebCache::setImageWithURL(button, url("/pics/blue.jpg"), placeholder);
    // The placeholder is already set before the call returns.
    EXPECT_EQ(first->image(), placeholder);
    EXPECT_EQ(button->imageForState(ui::ControlStateNormal), placeholder);

    ASSERT_TRUE(runMainLoopUntil([&] {
        return shows(first, 20, 10) && shows(second, 20, 10) && button->imageForState(ui::ControlStateNormal) != placeholder;
    }));
    EXPECT_EQ(first->image(), second->image());
    // One request served three waiters, and nothing is left running.
    EXPECT_EQ(host.requestCount("/pics/blue.jpg"), 1u);
    EXPECT_EQ(WebImageManager::sharedManager()->runningDownloadCount(), 0u);
}

TEST_F(WebImageLoaderTest, ASecondLoadOfAViewReplacesTheFirstWhichIsCancelledWhenNobodyElseWaits) {
    // The first answer is held at the server until the second image shows.
    auto hold = std::make_shared<emulator::AnswerHold>();
    host.server().setFault("/pics/blue.jpg", emulator::Fault::heldBy(hold));
    auto view = ui::ImageView::create();
    UIImageViewWebCache::setImageWithURL(view, url("/pics/blue.jpg"), placeholder);
    // Waits until the request has reached the server, so the download is truly in flight before
    // the view switches.
    ASSERT_TRUE(runMainLoopUntil([&] { return host.requestCount("/pics/blue.jpg") == 1; }));
    // Asking the same view for another URL drops its wait on the first one; with no other waiter,
    // that download is cancelled at once.
    UIImageViewWebCache::setImageWithURL(view, url("/pics/red.png"), placeholder);
    EXPECT_EQ(WebImageManager::sharedManager()->runningDownloadCount(), 0u);  // the first went at once

    ASSERT_TRUE(runMainLoopUntil([&] { return shows(view, 12, 8); }));
    // The first answer now leaves the server; had its download gone on, it
    // would reach the view soon after.
    hold->release();
    // Once the held answer has left the server, a further 0.3 s gives any late delivery time to
    // land; the view still shows red, and the manager has no image stored for blue.
    ASSERT_TRUE(runMainLoopUntil([&] { return host.answeredCount("/pics/blue.jpg") == 1; }));
    settle(0.3);
    EXPECT_TRUE(shows(view, 12, 8));
    EXPECT_EQ(WebImageManager::sharedManager()->imageWithURL(url("/pics/blue.jpg")), nullptr);

    // When another view still waits for the first URL, its download goes on.
    host.setDelay("/pics/blue.jpg", 0.4);
    auto keeps = ui::ImageView::create();
    auto switches = ui::ImageView::create();
    UIImageViewWebCache::setImageWithURL(keeps, url("/pics/blue.jpg"), placeholder);
    UIImageViewWebCache::setImageWithURL(switches, url("/pics/blue.jpg"), placeholder);
    // Both views now wait on one running download.
    ASSERT_TRUE(runMainLoopUntil([&] { return WebImageManager::sharedManager()->runningDownloadCount() == 1; }));
    UIImageViewWebCache::setImageWithURL(switches, url("/pics/red.png"), placeholder);  // from memory, at once
    EXPECT_TRUE(shows(switches, 12, 8));
    ASSERT_TRUE(runMainLoopUntil([&] { return shows(keeps, 20, 10); }));
    // When blue arrives, only the view still asking for it takes it; the switched view keeps red.
    EXPECT_TRUE(shows(switches, 12, 8));
}

TEST_F(WebImageLoaderTest, MemoryHitsAnswerAtOnceAndDiskHitsLaterAfterTheMemoryIsCleared) {
    auto cache = WebImageCache::sharedImageCache();
    auto view = ui::ImageView::create();
    UIImageViewWebCache::setImageWithURL(view, url("/pics/red.png"), placeholder);
    ASSERT_TRUE(runMainLoopUntil([&] { return shows(view, 12, 8); }));
    // Disk writes run apart from the main loop; waiting on them first keeps the file check from
    // racing the write.
    cache->waitForDiskWrites();
    const std::string key = host.url("/pics/red.png");
    // The disk file sits in the ImageCache folder under the caches directory, named by
    // fileNameForKey of the full URL string.
    auto onDisk = ns::dataWithContentsOfFile(ns::cachesDirectory() + "/ImageCache/" + WebImageCache::fileNameForKey(key));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->toString(), emulator::solidPNG(12, 8, 200, 40, 40));  // the bytes as they came

    auto fromMemory = ui::ImageView::create();
    UIImageViewWebCache::setImageWithURL(fromMemory, url("/pics/red.png"), placeholder);
    EXPECT_EQ(fromMemory->image(), view->image());  // before the call returned

    // A memory warning empties the memory cache.
    ns::NotificationCenter::defaultCenter()->postNotificationName(ns::UIApplicationDidReceiveMemoryWarningNotification);
    EXPECT_EQ(cache->memoryCount(), 0u);
    auto fromDisk = ui::ImageView::create();
    UIImageViewWebCache::setImageWithURL(fromDisk, url("/pics/red.png"), placeholder);
    EXPECT_EQ(fromDisk->image(), placeholder);  // the disk answers on a later turn
    ASSERT_TRUE(runMainLoopUntil([&] { return shows(fromDisk, 12, 8); }));
    // The disk hit puts the image back into memory, and the host still saw only the first request.
    EXPECT_EQ(cache->memoryCount(), 1u);
    EXPECT_EQ(host.requestCount("/pics/red.png"), 1u);

    // Memory-only requests never reach the disk.
    host.addPNG("/pics/memory.png", 3, 3);
    auto memoryOnly = ui::ImageView::create();
    UIImageViewWebCache::setImageWithURL(memoryOnly, url("/pics/memory.png"), nullptr, WebImageCacheMemoryOnly);
    ASSERT_TRUE(runMainLoopUntil([&] { return shows(memoryOnly, 3, 3); }));
    cache->waitForDiskWrites();
    // With WebImageCacheMemoryOnly, no file exists even after all pending writes have finished.
    EXPECT_FALSE(ns::FileManager::defaultManager()->fileExistsAtPath(cache->cachePathForKey(host.url("/pics/memory.png"))));
}

TEST_F(WebImageLoaderTest, AnHTMLReplyIsFetchedOnceAndTheURLRememberedAsFailed) {
    auto manager = WebImageManager::sharedManager();
    auto view = ui::ImageView::create();
    UIImageViewWebCache::setImageWithURL(view, url("/pics/missing.png"), placeholder);
    // An HTML reply is not an image: the URL is marked failed and the view keeps its placeholder.
    ASSERT_TRUE(runMainLoopUntil([&] { return manager->hasFailed(url("/pics/missing.png")); }));
    EXPECT_EQ(view->image(), placeholder);

    auto again = ui::ImageView::create();
    UIImageViewWebCache::setImageWithURL(again, url("/pics/missing.png"), placeholder);
    settle(0.3);
    EXPECT_EQ(again->image(), placeholder);
    // The second view waited on a failed URL, and no new request was made.
    EXPECT_EQ(host.requestCount("/pics/missing.png"), 1u);

    // Asking to retry fetches it again; a connection failure is not remembered.
    UIImageViewWebCache::setImageWithURL(again, url("/pics/missing.png"), placeholder, WebImageRetryFailed);
    // WebImageRetryFailed bypasses the failed mark, so the host sees a second request.
    ASSERT_TRUE(runMainLoopUntil([&] { return host.requestCount("/pics/missing.png") == 2; }));
    host.server().setFault("/pics/gone.png", emulator::Fault::refusing());
    UIImageViewWebCache::setImageWithURL(again, url("/pics/gone.png"), placeholder);
    ASSERT_TRUE(runMainLoopUntil([&] { return manager->runningDownloadCount() == 0 && host.requestCount("/pics/gone.png") == 1; }));
    settle(0.1);
    // A refused connection leaves no failed mark, so a later load will try again.
    EXPECT_FALSE(manager->hasFailed(url("/pics/gone.png")));
    EXPECT_EQ(again->image(), placeholder);
}

TEST_F(WebImageLoaderTest, NoURLShowsThePlaceholderAndStartsNothing) {
    auto view = ui::ImageView::create();
    view->setImage(ui::Image::imageWithCGImage(cg::Image::create(5, 5)));
    // A nil URL replaces the image already shown with the placeholder.
    UIImageViewWebCache::setImageWithURL(view, nullptr, placeholder);
    EXPECT_EQ(view->image(), placeholder);
    // An empty URL string given straight to the manager starts no download either.
    WebImageManager::sharedManager()->downloadWithURL("", UIImageViewWebCache::managerDelegateForView(view));
    settle(0.1);
    EXPECT_EQ(host.totalRequestCount(), 0u);
}

TEST_F(WebImageLoaderTest, CleanDiskRemovesFilesSevenDaysOldOrOlder) {
    auto cache = WebImageCache::sharedImageCache();
    // File names depend on the key alone; this pins the name for one key.
    EXPECT_EQ(WebImageCache::fileNameForKey("http://example.com/a.png"), "b876851593b9e119ed73f38561576bda");
    EXPECT_EQ(cache->getCachePath(), ns::cachesDirectory() + "/ImageCache");

    auto image = ui::Image::imageWithData(ns::Data::fromString(emulator::solidPNG(2, 2, 1, 2, 3)));
    ASSERT_TRUE(image);
    cache->storeImage(image, ns::Data::fromString(emulator::solidPNG(2, 2, 1, 2, 3)), "old", true);
    cache->waitForDiskWrites();
    auto files = ns::FileManager::defaultManager();
    // A nested directory holding a file checks that cleaning also looks into subdirectories.
    files->createDirectoryAtPath(cache->getCachePath() + "/nested", true);
    ns::writeDataToFile(ns::Data::fromString("x"), cache->getCachePath() + "/nested/file", true);
    // The virtual clock moves 100 s, so "young" is stored 100 s after "old".
    advance(100);
    cache->storeImage(image, ns::Data::fromString("younger"), "young", true);
    cache->waitForDiskWrites();

    advance(WebImageCache::kMaxCacheAge - 101);  // "old" is 604799 s old
    cache->cleanDisk();
    EXPECT_TRUE(files->fileExistsAtPath(cache->cachePathForKey("old")));
    // One second short of the limit, neither the old file nor the nested one is removed.
    EXPECT_TRUE(files->fileExistsAtPath(cache->getCachePath() + "/nested/file"));

    advance(1);  // exactly 604800 s: expired too
    // Termination runs the same cleaning: both old files go now, while "young", at 604700 s,
    // stays.
    ns::NotificationCenter::defaultCenter()->postNotificationName(ns::UIApplicationWillTerminateNotification);
    EXPECT_FALSE(files->fileExistsAtPath(cache->cachePathForKey("old")));
    EXPECT_FALSE(files->fileExistsAtPath(cache->getCachePath() + "/nested/file"));
    EXPECT_TRUE(files->fileExistsAtPath(cache->cachePathForKey("young")));

    // The disk answer uses the file; clearing removes everything.
    EXPECT_EQ(cache->imageFromKey("young", false), image);  // still in memory
    // After removal, a later imageFromKey finds nothing.
    cache->removeImageForKey("young");
    EXPECT_EQ(cache->imageFromKey("young"), nullptr);
    cache->storeImage(image, ns::Data::fromString(emulator::solidPNG(2, 2, 1, 2, 3)), "again", true);
    cache->waitForDiskWrites();
    cache->clearMemory();
    EXPECT_NE(cache->imageFromKey("again"), nullptr);  // read from disk at once
    cache->clearDisk();
    // Clearing leaves the folder in place but with no entries at all.
    EXPECT_EQ(files->contentsOfDirectoryAtPath(cache->getCachePath())->size(), 0u);
}

TEST_F(WebImageLoaderTest, PrefetcherLoadsEveryURLAFewAtATime) {
    std::vector<ns::URLPtr> urls;
    // Five images of widths 2 to 6, an HTML reply and an ftp URL make seven entries.
    for (int i = 0; i < 5; ++i) {
        host.addPNG("/pics/p" + std::to_string(i) + ".png", 2 + i, 2);
        urls.push_back(url("/pics/p" + std::to_string(i) + ".png"));
    }
    urls.push_back(url("/pics/missing.png"));
    // A URL no download can even start for still gets its answer.
    urls.push_back(ns::URL::URLWithString("ftp://127.0.0.1/pics/a.png"));
    auto prefetcher = WebImagePrefetcher::sharedImagePrefetcher();
    prefetcher->prefetchURLs(urls);
    // Only three requests start at first; the rest wait for a free slot.
    EXPECT_EQ(prefetcher->requestedCount(), 3u);
    // Every URL counts as finished, failures included; the two that gave no image count as
    // skipped.
    ASSERT_TRUE(runMainLoopUntil([&] { return prefetcher->finishedCount() == 7; }));
    EXPECT_EQ(prefetcher->skippedCount(), 2u);
    // The manager can hand out a prefetched image afterwards.
    EXPECT_NE(WebImageManager::sharedManager()->imageWithURL(urls[4]), nullptr);
}

}  // namespace

namespace {

// Records the decoded image, the user info, and whether the callback ran on the main thread.
class RecordingDecoderDelegate : public WebImageDecoderDelegate {
public:
    void imageDecoderDidFinishDecodingImage(const ui::ImagePtr& image, const ns::Value& userInfo) override {
        decoded = image;
        info = userInfo;
        onMain = ns::Thread::isMainThread();
    }
    ui::ImagePtr decoded;
    ns::Value info;
    bool onMain = false;
};

TEST(WebImageDecoderTest, DecodedCopiesKeepThePixelsAtScaleOne) {
    auto png = ns::Data::fromString(emulator::solidPNG(6, 4, 10, 200, 30));
    // A 6x4 PNG read at scale 2.
    auto original = ui::Image::imageWithData(png, 2);
    ASSERT_TRUE(original);
    auto copy = UIImageForceDecode::decodedImageWithImage(original);
    ASSERT_TRUE(copy);
    // The copy has a new pixel image at scale 1, with the same width and the same pixel value at
    // (3, 2).
    EXPECT_NE(copy->CGImage(), original->CGImage());
    EXPECT_EQ(copy->scale(), 1);
    EXPECT_EQ(copy->CGImage()->width(), 6u);
    EXPECT_EQ(copy->CGImage()->pixel(3, 2).g, original->CGImage()->pixel(3, 2).g);
    // A null image gives null back.
    EXPECT_EQ(UIImageForceDecode::decodedImageWithImage(nullptr), nullptr);

    auto delegate = std::make_shared<RecordingDecoderDelegate>();
    WebImageDecoder::sharedImageDecoder()->decodeImage(original, delegate, ns::Value("tag"));
    EXPECT_EQ(delegate->decoded, nullptr);  // never before a later turn
    ASSERT_TRUE(runMainLoopUntil([&] { return delegate->decoded != nullptr; }));
    // The answer arrives on the main thread with the user info that was passed in.
    EXPECT_TRUE(delegate->onMain);
    EXPECT_EQ(delegate->info.stringValue(), "tag");
    EXPECT_EQ(delegate->decoded->CGImage()->width(), 6u);
}

}  // namespace
