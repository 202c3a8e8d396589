// The status and speed pollers on the virtual clock: what each cycle asks
// for, when it reports, and when the next cycle comes. Answers are posted as
// the providers post them.
#include <gtest/gtest.h>

#include "management/engines/TAVOOptEngine.h"
#include "management/pollers/TAVORouterGetSpeedListener.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "protocol/records/TAVORouterHardwareInfo.h"
#include "protocol/records/TAVORouterStaticInfo.h"
#include "tests/management/facade/FacadeFixture.h"

namespace keelbox::test {
namespace {

// Keeps every report and error in arrival order, so a test can check how many came and that a
// report carries the very status object that was posted.
struct StatusDelegate : TAVORouterStatusLisenerDelegate {
    std::vector<TAVORouterStatusPtr> reports;
    std::vector<TAVOErrorPtr> errors;
    std::function<void(TAVORouterStatusLisener&)> onReport;
    void lisenerRouterStatus(TAVORouterStatusLisener& l, const TAVORouterStatusPtr& s) override {
        reports.push_back(s);
        if (onReport) onReport(l);
    }
    void lisenerError(TAVORouterStatusLisener&, const TAVOErrorPtr& e) override { errors.push_back(e); }
};

// Implements only the required operation.
struct PlainStatusDelegate : TAVORouterStatusLisenerDelegate {
    // Counts reports and nothing else; the test that uses it posts a failure, expects the count to
    // stay at zero, and still expects the next cycle to go out 5 s later.
    int reports = 0;
    void lisenerRouterStatus(TAVORouterStatusLisener&, const TAVORouterStatusPtr&) override { ++reports; }
};

// Records the three kinds of callback separately: each speed sample array as posted, each pair of
// down and up totals taken from a status report, and each error.
struct SpeedDelegate : TAVORouterGetSpeedListenerDelegate {
    std::vector<ns::Array> speeds;
    std::vector<std::pair<int, int>> downUp;
    std::vector<TAVOErrorPtr> errors;
    void lisenerSpeed(TAVORouterGetSpeedListener&, const ns::Array& s) override { speeds.push_back(s); }
    void lisenerDownSpeedUpSpeed(TAVORouterGetSpeedListener&, int d, int u) override { downUp.push_back({d, u}); }
    void lisenerError(TAVORouterGetSpeedListener&, const TAVOErrorPtr& e) override { errors.push_back(e); }
};

// Builds on the facade fixture; every request check reads providers[1]->asked, the ordered log of
// what the device provider was asked.
class Pollers : public FacadeTest {
protected:
    // How many times request `no` went to the device provider.
    int sent(int no) const {
        int n = 0;
        // Adds the comparison result, 1 or 0, for each logged request with that number.
        for (const auto& a : providers[1]->asked) n += a.no == no;
        return n;
    }
    const ns::Value& lastParam(int no) const {
        // Returned when the request was never sent; being static, the reference stays valid after
        // the call returns.
        static const ns::Value none;
        // Walks the log from its end, so the parameters of the most recent send win, for example
        // the second status cycle's rather than the first's.
        for (auto it = providers[1]->asked.rbegin(); it != providers[1]->asked.rend(); ++it)
            if (it->no == no) return it->param;
        return none;
    }
    static void answer(const std::string& base, const ns::Value& object) {
        // Success replies are posted under the base name plus _OK; the tests check callbacks right
        // after this call, so the pollers have reacted by the time the post returns.
        ns::NotificationCenter::defaultCenter()->postNotificationName(base + "_OK", object);
    }
    static void fail(const std::string& base, int code = 100002) {
        // Failure replies use the base name plus _NG and carry an error of type 1 with the given
        // code; a test passes its own code when it needs to see that code reach the delegate.
        ns::NotificationCenter::defaultCenter()->postNotificationName(
            base + "_NG", ns::Value(TAVOError::errorWithType(1, code, "failed")));
    }
    // Fills only what the pollers read: the static info's total down and up speeds, which the
    // speed poller turns into integers ("300" and "40" give 300 and 40), and the hardware info's
    // rom_version, which the facade's rom update check sends on.
    static TAVORouterStatusPtr statusWith(const std::string& down, const std::string& up, const std::string& rom = "") {
        auto status = TAVORouterStatus::create();
        status->staticInfo = TAVORouterStaticInfo::create();
        status->staticInfo->all_downspeed = down;
        status->staticInfo->all_upspeed = up;
        status->hardwareInfo = TAVORouterHardwareInfo::create();
        status->hardwareInfo->rom_version = rom;
        return status;
    }
    // Base name under which status answers are posted.
    static constexpr const char* kStatus = "status of router notification";
};

TEST_F(Pollers, StatusCyclesFiveSecondsAfterEachAnswerUntilEnded) {
    auto r1 = router("R1", "AA:BB:CC:00:00:01");
    auto poller = TAVORouterStatusLisener::create();
    auto delegate = std::make_shared<StatusDelegate>();
    poller->delegate = delegate;
    poller->startLisener(r1, nullptr);  // signed out: the provider picks the router
    // One status request goes out at once; an asked size of 1 shows nothing else is sent alongside
    // it.
    ASSERT_EQ(sent(3), 1);
    EXPECT_EQ(providers[1]->asked.size(), 1u);
    const ns::Value& param = lastParam(3);
    // Signed out, the parameters carry neither router nor qt, and have exactly 11 entries.
    EXPECT_TRUE(param["router"].isNil());
    EXPECT_TRUE(param["qt"].isNil());
    EXPECT_EQ(param.count(), 11u);
    EXPECT_EQ(param["profile"], ns::Value("1"));
    EXPECT_EQ(param["wan_status"], ns::Value("0"));

    advance(20);  // no answer, no next cycle
    EXPECT_EQ(sent(3), 1);
    auto status = statusWith("10", "20");
    answer(kStatus, ns::Value(status));
    ASSERT_EQ(delegate->reports.size(), 1u);
    // The delegate gets the posted object itself, and the router keeps that same object as its
    // status.
    EXPECT_EQ(delegate->reports[0], status);
    EXPECT_EQ(r1->status, status);
    // The next cycle is timed from the answer: none at 4.9 s, the second request at 5.0 s.
    advance(4.9);
    EXPECT_EQ(sent(3), 1);
    advance(0.1);
    EXPECT_EQ(sent(3), 2);

    // A failure is passed to the delegate and still schedules the next cycle 5 s later.
    fail(kStatus);
    EXPECT_EQ(delegate->errors.size(), 1u);
    advance(5);
    EXPECT_EQ(sent(3), 3);

    // After ending, a late answer reaches no delegate and no timer fires: the report count stays 1
    // and the request count 3.
    poller->endLisener();
    answer(kStatus, ns::Value(status));
    advance(30);
    EXPECT_EQ(sent(3), 3);
    EXPECT_EQ(delegate->reports.size(), 1u);
}

TEST_F(Pollers, StatusWithPasswordChecksWaitsForAllFourAnswers) {
    signIn();
    auto r1 = router("R1", "AA:BB:CC:00:00:01");
    facade->setCurrentRouter(r1);
    auto poller = TAVORouterStatusLisener::create();
    auto delegate = std::make_shared<StatusDelegate>();
    poller->delegate = delegate;
    // With password strength wanted and an account given, each cycle sends three more requests
    // beside the status one.
    poller->wantsPasswordStrength = true;
    poller->startLisener(r1, facade->currentAccountData());
    // Signed in, the status request names the router and carries qt.
    EXPECT_EQ(lastParam(3)["router_id"].asString(), "R1");
    EXPECT_EQ(lastParam(3)["qt"].asString(), qt);
    EXPECT_EQ(sent(49) + sent(53) + sent(54), 3);

    answer(kStatus, ns::Value(statusWith("1", "2")));
    answer("router query wifi pwd strength notification", ns::Value(7));
    answer("router get protection elapse notification", ns::Value(12));
    // Three answers are in and nothing is reported yet: the report waits for all four.
    EXPECT_TRUE(delegate->reports.empty());
    // One failing answer turns the whole cycle into an error with that answer's code, and no
    // report follows.
    fail("router query admin pwd safety notification", 100005);
    EXPECT_TRUE(delegate->reports.empty());
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0]->errorCode(), 100005);
    EXPECT_EQ(poller->wifiPasswordStrength(), 1);  // 7 is out of range
    // Values from answers that did arrive are kept even though the cycle failed.
    EXPECT_EQ(poller->protectElapse(), 12);

    // A later cycle with every answer fine reports the status.
    advance(5);
    // The failed cycle still led to a second one 5 s later.
    EXPECT_EQ(sent(53), 2);
    // End while answers are outstanding, then start again: the new cycle
    // listens for them anew and completes.
    poller->endLisener();
    poller->startLisener(r1, facade->currentAccountData());
    answer(kStatus, ns::Value(statusWith("1", "2")));
    answer("router query wifi pwd strength notification", ns::Value(3));
    answer("router query admin pwd safety notification", ns::Value(2));
    answer("router get protection elapse notification", ns::Value(13));
    // One report, not two: the ended cycle does not complete on these answers; only the restarted
    // one does.
    EXPECT_EQ(delegate->reports.size(), 1u);
    EXPECT_EQ(poller->wifiPasswordStrength(), 3);
    EXPECT_EQ(poller->adminPasswordSafety(), 2);
    poller->endLisener();
}

TEST_F(Pollers, ADelegateWithoutErrorHandlingHearsNothingButCyclesGoOn) {
    auto poller = TAVORouterStatusLisener::create();
    auto delegate = std::make_shared<PlainStatusDelegate>();
    poller->delegate = delegate;
    poller->startLisener(router("R1", "AA:BB:CC:00:00:01"), nullptr);
    fail(kStatus);
    // The failure produced no report, and the next cycle still went out 5 s later.
    EXPECT_EQ(delegate->reports, 0);
    advance(5);
    EXPECT_EQ(sent(3), 2);
    poller->endLisener();
}

TEST_F(Pollers, AChangedCurrentRouterTakesTheSharedStatusPollAlong) {
    facade->setCurrentRouter(router("R1", "AA:BB:CC:00:00:01"));
    auto poller = TAVORouterStatusLisener::create();
    // The facade now holds this poller as its shared status poll.
    facade->setStatusLisener(poller);
    poller->startLisener(facade->currentRouter(), nullptr);
    answer(kStatus, ns::Value(statusWith("1", "2", "3.1.0")));
    (void)facade->checkRouterRomUpdate();
    // The rom update check sends the rom version from the latest status the poller received.
    EXPECT_EQ(lastParam(25)["rom_version"].asString(), "3.1.0");

    facade->setCurrentRouter(router("R1", "AA:BB:CC:00:00:01"));  // same router: keeps polling
    EXPECT_EQ(facade->statusLisener(), poller);
    EXPECT_TRUE(poller->isRunning());
    // An engine is set so the switch below can be seen to drop it.
    facade->setOptEngine(TAVOOptEngine::create());
    auto delegate = std::make_shared<StatusDelegate>();
    poller->delegate = delegate;
    poller->wantsPasswordStrength = true;
    // Switching to a router with a different id and address stops the old poller, drops the engine
    // and starts a replacement.
    facade->setCurrentRouter(router("R2", "AA:BB:CC:00:00:02"));
    EXPECT_EQ(facade->optEngine(), nullptr);
    EXPECT_FALSE(poller->isRunning());
    // A new poll for the new router at once (no status of the former one),
    // heard by the same screen.
    auto moved = facade->statusLisener();
    ASSERT_TRUE(moved);
    EXPECT_NE(moved, poller);
    EXPECT_TRUE(moved->isRunning());
    EXPECT_FALSE(moved->status());
    // The delegate is held weakly, hence lock(); the replacement carries over the same delegate
    // and the same password strength setting.
    EXPECT_EQ(moved->delegate.lock(), delegate);
    EXPECT_TRUE(moved->wantsPasswordStrength);
    // The replacement sent its first status request straight away.
    EXPECT_EQ(sent(3), 2);

    // A poll that had stopped goes with the former router.
    moved->endLisener();
    facade->setCurrentRouter(router("R1", "AA:BB:CC:00:00:01"));
    // Because this poller had been ended, the switch leaves the facade with no status poll at all,
    // and no request follows within 20 s.
    EXPECT_EQ(facade->statusLisener(), nullptr);
    advance(20);
    EXPECT_EQ(sent(3), 2);
}

TEST_F(Pollers, SpeedSamplesEveryFiveSecondsAndTotalsFromTheStatusPoller) {
    signIn();
    auto r1 = router("R1", "AA:BB:CC:00:00:01");
    facade->setCurrentRouter(r1);
    auto speed = TAVORouterGetSpeedListener::create();
    auto delegate = std::make_shared<SpeedDelegate>();
    // Starting the speed poller also starts the facade's shared status poller for the current
    // router.
    speed->startLisener(r1, facade->currentAccountData(), delegate);
    ASSERT_EQ(sent(38), 1);
    const ns::Value& param = lastParam(38);
    EXPECT_EQ(param["router_id"].asString(), "R1");
    // Speed requests ask for 10 samples at an interval of 30 with type 0, all sent as strings.
    EXPECT_EQ(param["interval"], ns::Value("30"));
    EXPECT_EQ(param["count"], ns::Value("10"));
    EXPECT_EQ(param["type"], ns::Value("0"));
    // The shared status poller runs for the facade's current router.
    ASSERT_TRUE(facade->statusLisener());
    EXPECT_EQ(sent(3), 1);

    // The sample array reaches the delegate as posted, with both entries kept.
    answer("router get speed notification", ns::Value::array({12.5, 3}));
    ASSERT_EQ(delegate->speeds.size(), 1u);
    EXPECT_EQ(delegate->speeds[0].size(), 2u);
    answer(kStatus, ns::Value(statusWith("300", "40")));
    // The totals come from the status answer, with the strings parsed into integers.
    EXPECT_EQ(delegate->downUp, (std::vector<std::pair<int, int>>{{300, 40}}));

    // A failing speed request is retried every 5 s.
    advance(5);
    EXPECT_EQ(sent(38), 2);
    fail("router get speed notification");
    EXPECT_EQ(delegate->errors.size(), 1u);
    advance(5);
    EXPECT_EQ(sent(38), 3);

    // Keeping the status poller: totals keep coming, samples stop.
    speed->endLisener(true);
    advance(20);
    EXPECT_EQ(sent(38), 3);
    // At least one further status cycle ran during the 20 s in which samples were stopped.
    const int statusBefore = sent(3);
    EXPECT_GE(statusBefore, 2);
    answer(kStatus, ns::Value(statusWith("5", "6")));
    EXPECT_EQ(delegate->downUp.back(), (std::pair<int, int>{5, 6}));

    // Ending without keeping the status poller stops the shared status poller too.
    speed->endLisener();
    advance(20);
    EXPECT_FALSE(facade->statusLisener()->isRunning());
    EXPECT_EQ(sent(38), 3);
}

TEST_F(Pollers, StatusReportWithoutCurrentRouterGivesZeroSpeeds) {
    auto speed = TAVORouterGetSpeedListener::create();
    auto delegate = std::make_shared<SpeedDelegate>();
    speed->startLisener(nullptr, nullptr, delegate);
    answer(kStatus, ns::Value(statusWith("300", "40")));
    // With no router given, a status report still reaches the delegate, but as zero totals.
    EXPECT_EQ(delegate->downUp, (std::vector<std::pair<int, int>>{{0, 0}}));
    speed->endLisener();
}

}  // namespace
}  // namespace keelbox::test
