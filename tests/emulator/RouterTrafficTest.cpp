// The emulated router's moving traffic: fixed by seed and time, shaped by
// the hour with bursts, a history and visitors (on the guest Wi-Fi) that
// replace (not pile on) what the last call left, a line that carries it all
// and that a speed test measures, and the status that reports them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "emulator/EmulatedRouterAPI.h"
#include "emulator/EmulatedRouterModel.h"
#include "emulator/RouterTraffic.h"

namespace {

using emulator::RouterTraffic;

// 1796083200 is a multiple of 86400. So kMidnight + h * 3600 falls on hour h, UTC.
constexpr std::int64_t kMidnight = 1796083200;  // a day's start, UTC

// The mean of the download speed over [from, from + seconds), sampled every 7 seconds. One hour
// gives 515 samples.
double meanDown(const RouterTraffic& traffic, std::int64_t from, std::int64_t seconds) {
    double sum = 0;
    int n = 0;
    for (std::int64_t t = from; t < from + seconds; t += 7, ++n) sum += static_cast<double>(traffic.at(t).down);
    return sum / n;
}

TEST(RouterTraffic, TheSameSeedAndTimeGiveTheSameFiguresAndTheEveningIsBusiest) {
    // `a` and `b` share a seed and must agree at every time. `c` has a different seed and must
    // differ at more than 200 of the 277 times checked over the hour.
    const RouterTraffic a(7), b(7), c(8);
    int differing = 0;
    for (std::int64_t t = kMidnight; t < kMidnight + 3600; t += 13) {
        EXPECT_EQ(a.at(t).down, b.at(t).down);
        EXPECT_EQ(a.visitorsAt(t), b.visitorsAt(t));
        differing += a.at(t).down != c.at(t).down;
        EXPECT_LT(a.at(t).up, a.at(t).down);
        EXPECT_GE(a.visitorsAt(t), 0);
        EXPECT_LE(a.visitorsAt(t), RouterTraffic::kMaxVisitors);
    }
    EXPECT_GT(differing, 200);
    // Each window is an hour centred on its hour: 20:30 to 21:30 against 8:30 to 9:30. The evening
    // mean must be more than four times the morning mean.
    const double evening = meanDown(a, kMidnight + 21 * 3600 - 1800, 3600);
    const double morning = meanDown(a, kMidnight + 9 * 3600 - 1800, 3600);
    EXPECT_GT(evening, 4 * morning);

    // Somewhere in a day a burst lifts the speed well above the minute before.
    bool burst = false;
    // Once a minute through the day, each speed is compared with the speed 90 seconds earlier. The
    // loop stops at the first moment that is more than double.
    for (std::int64_t t = kMidnight + 120; t < kMidnight + 24 * 3600 && !burst; t += 60)
        burst = a.at(t).down > 2 * a.at(t - 90).down;
    EXPECT_TRUE(burst);
}

TEST(RouterTraffic, ApplyingReplacesTheHistoryAndTheVisitorsOfTheLastCall) {
    const RouterTraffic traffic(3);
    auto router = emulator::EmulatedRouterModel::makeRouter("R9", "AA:BB:CC:00:00:09", 4);
    // Two times ten minutes apart whose visitor counts differ.
    std::int64_t t1 = kMidnight, t2 = t1 + 600;
    while (traffic.visitorsAt(t1) == traffic.visitorsAt(t2)) t1 += 600, t2 += 600;
    for (std::int64_t t : {t1, t2}) {
        traffic.apply(router, t);
        const ns::Value& devices = router.model["devices"];
        int visitors = 0;
        for (std::size_t i = 0; i < devices.count(); ++i) {
            if (!RouterTraffic::isVisitor(devices[i])) continue;
            ++visitors;
            // On the guest Wi-Fi: a Wi-Fi device on neither of the router's own bands (0, 2).
            EXPECT_EQ(devices[i]["is_wifi"].intValue(), 1);
            EXPECT_NE(devices[i]["connect_point"].intValue(), 0);
            EXPECT_NE(devices[i]["connect_point"].intValue(), 2);
        }
        EXPECT_EQ(visitors, traffic.visitorsAt(t));
        // The router starts with 4 devices of its own, so the list holds exactly those plus the
        // visitors at this time. The first call's visitors are gone by the second call.
        EXPECT_EQ(devices.count(), 4u + static_cast<std::size_t>(visitors));
        const ns::Value& samples = router.model["speed_samples"];
        ASSERT_EQ(samples.count(), static_cast<std::size_t>(RouterTraffic::kHistorySamples));
        // `last` is t rounded down to the start of its sample period. The second-to-last sample is
        // the period before that, and the last sample is the moment t itself.
        const std::int64_t last = t / RouterTraffic::kSampleSeconds * RouterTraffic::kSampleSeconds;
        EXPECT_EQ(samples[samples.count() - 2].integerValue(),
                  traffic.at(last - RouterTraffic::kSampleSeconds).down);
        EXPECT_EQ(samples[samples.count() - 1].integerValue(), traffic.at(t).down) << "the period under way";
        EXPECT_EQ(router.model["down_speed"].integerValue(), traffic.at(t).down);
    }
}

TEST(RouterTraffic, EveryDeviceSpeedMovesAndTheDevicesShareTheRoutersTraffic) {
    const RouterTraffic traffic(5);
    auto router = emulator::EmulatedRouterModel::makeRouter("R9", "AA:BB:CC:00:00:09", 4);
    std::vector<std::vector<std::int64_t>> seen(4);
    // Six applications, ten seconds apart, at 20:00 in the busy evening.
    for (std::int64_t t = kMidnight + 20 * 3600; t < kMidnight + 20 * 3600 + 60; t += 10) {
        traffic.apply(router, t);
        const ns::Value& devices = router.model["devices"];
        std::int64_t down = 0, up = 0;
        for (std::size_t i = 0; i < devices.count(); ++i) {
            down += devices[i]["endspddown"].integerValue();
            up += devices[i]["endspdup"].integerValue();
            if (i < seen.size()) seen[i].push_back(devices[i]["endspddown"].integerValue());
        }
        // The tolerance is one unit per device, which leaves room for each device's share to be
        // rounded.
        EXPECT_NEAR(static_cast<double>(down), static_cast<double>(traffic.at(t).down), static_cast<double>(devices.count()));
        EXPECT_NEAR(static_cast<double>(up), static_cast<double>(traffic.at(t).up), static_cast<double>(devices.count()));
    }
    // Only the first four devices are tracked, the router's own, since visitors can come and go
    // between calls. Each device must stay above zero and must not hold the same speed all six
    // times.
    for (const auto& speeds : seen) {
        EXPECT_GT(*std::min_element(speeds.begin(), speeds.end()), 0);
        EXPECT_NE(*std::min_element(speeds.begin(), speeds.end()), *std::max_element(speeds.begin(), speeds.end()));
    }
}

TEST(RouterTraffic, TheTrafficFitsTheLineThatTheStatusAndTheSpeedTestReport) {
    using emulator::EmulatedRouterModel;
    const RouterTraffic traffic(5);
    // Every 17 seconds across a whole day, traffic never exceeds the line in either direction.
    for (std::int64_t t = kMidnight; t < kMidnight + 24 * 3600; t += 17) {
        ASSERT_LE(traffic.at(t).down, EmulatedRouterModel::kLineDownBytes) << t;
        ASSERT_LE(traffic.at(t).up, EmulatedRouterModel::kLineUpBytes) << t;
    }
    auto state = emulator::EmulatorState::create();
    auto router = EmulatedRouterModel::makeRouter("R9", "AA:BB:CC:00:00:09", 2);
    router.trafficSeed = 5;
    state->addRouter(router);
    auto call = [&](const char* cmd, const ns::Dictionary& params) {
        return emulator::EmulatedRouterAPI::call(*state, "R9", cmd, params);
    };
    EXPECT_EQ(call("router.getRouterInfo", {}).vdata["internet_status"]["max_speed"].stringValue(),
              std::to_string(EmulatedRouterModel::kLineDownBytes));
    ns::Dictionary download, upload;
    // Type "1" asks for a download test and type "0" for an upload test. Each reports its own line
    // figure in "bands".
    download.set("type", "1");
    upload.set("type", "0");
    EXPECT_EQ(call("router.testSpeed", download).vdata["bands"].integerValue(), EmulatedRouterModel::kLineDownBytes);
    EXPECT_EQ(call("router.testSpeed", upload).vdata["bands"].integerValue(), EmulatedRouterModel::kLineUpBytes);
}

TEST(RouterTraffic, TheStatusOfARouterWithTrafficReportsTheSpeedOfTheMoment) {
    auto state = emulator::EmulatorState::create();
    auto router = emulator::EmulatedRouterModel::makeRouter("R9", "AA:BB:CC:00:00:09", 2);
    router.trafficSeed = 11;
    state->addRouter(router);
    const RouterTraffic traffic(11);
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    // The call reads the clock itself, so its figure must match the traffic at some second between
    // `before` and `after`.
    const std::int64_t before = now();
    const auto result = emulator::EmulatedRouterAPI::call(*state, "R9", "router.getRouterInfo", {});
    const std::int64_t after = now();
    ASSERT_EQ(result.errcode, 0);
    const std::string reported = result.vdata["station_info"]["all_downspeed"].stringValue();
    bool matches = false;
    for (std::int64_t t = before; t <= after; ++t) matches = matches || reported == std::to_string(traffic.at(t).down);
    EXPECT_TRUE(matches) << reported;

    // Without a seed the resting figures stay.
    state->addRouter(emulator::EmulatedRouterModel::makeRouter("R8", "AA:BB:CC:00:00:08", 2));
    EXPECT_EQ(emulator::EmulatedRouterAPI::call(*state, "R8", "router.getRouterInfo", {}).vdata["station_info"]["all_downspeed"].stringValue(),
              "20480");
}

}  // namespace
