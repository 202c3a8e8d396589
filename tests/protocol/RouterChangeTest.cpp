// A change of the current router while requests run: what was asked of the
// former router ends as cancelled, heard by its asker and by no error
// handler, whether the change comes before its reply or while the reply is
// on its way; what was not asked of a router (the checks of the router on
// the phone's Wi-Fi, the phone's push registration) is answered as usual.
#include <gtest/gtest.h>

#include <memory>

#include "emulator/CallFault.h"
#include "protocol/TAVOAwaitedRequest.h"
#include "protocol/TAVODataProviderFactory.h"
#include "protocol/TAVORequestAnswers.h"
#include "tests/protocol/ProtocolEmulatorFixture.h"

namespace keelbox::test {
namespace {

using emulator::AnswerHold;
using emulator::CallFault;

class RouterChangeTest : public ProtocolEmulatorTest {
protected:
    TAVODataProviderPtr device() { return TAVODataProviderFactory::shareInstance()->getDataProviderById(1); }

    // Every answer of one request class, in the order they arrive.
    struct Answers {
        std::vector<Delivery> all;
        ns::ScopedObserver ok, ng;
    };
    std::shared_ptr<Answers> listen(const std::string& className) {
        auto answers = std::make_shared<Answers>();
        const std::string base = TAVODataProviderCommon::shareInstance()->notificationBase(className);
        auto center = ns::NotificationCenter::defaultCenter();
        auto record = [weak = std::weak_ptr<Answers>(answers)](bool ok) {
            return [weak, ok](const ns::NotificationPtr& n) {
                if (auto a = weak.lock()) a->all.push_back({true, ok, n->object(), n->userInfo()});
            };
        };
        answers->ok = ns::ScopedObserver(center, center->addObserverForName(base + "_OK", {}, nullptr, record(true)));
        answers->ng = ns::ScopedObserver(center, center->addObserverForName(base + "_NG", {}, nullptr, record(false)));
        return answers;
    }
    // Waits until the request's transfer is over and the provider let go of it.
    static bool finished(const std::weak_ptr<TAVODataRequest>& request) {
        return runMainLoopUntil([&] { return request.expired(); }, 15.0);
    }
};

TEST_F(RouterChangeTest, ARequestToTheFormerRouterEndsCancelledForItsAsker) {
    struct Case {
        const char* what;
        bool changeBeforeTheReply;
    };
    const Case cases[] = {{"ended at the change", true}, {"ended by its reply", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        facade->current = localRouter;
        auto hold = std::make_shared<AnswerHold>();
        local->setCallFault("router.getRouterInfo", CallFault::heldBy(hold));
        auto answers = listen("TAVORouterQueryStatusRequest");
        auto provider = device();
        ASSERT_GT(provider->reqData(3, ns::Value::dictionary({{"profile", "1"}})), 0);
        TAVOAwaitedRequest awaited;
        awaited.sent(*provider);
        std::weak_ptr<TAVODataRequest> request = provider->lastRequest();
        ASSERT_TRUE(runMainLoopUntil([&] { return !local->calls().empty(); }, 15.0));

        if (c.changeBeforeTheReply) {
            facade->current = cloudRouter;
            provider->cancelReqsForFormerRouter();
            ASSERT_TRUE(runMainLoopUntil([&] { return !answers->all.empty(); }, 15.0)) << "heard at the change";
            hold->release();
        } else {
            // Not ended at the change (a provider of a screen's own): its
            // reply, when it comes, ends it the same way.
            facade->current = cloudRouter;
            hold->release();
            ASSERT_TRUE(runMainLoopUntil([&] { return !answers->all.empty(); }, 15.0)) << "heard when the reply came";
        }
        ASSERT_EQ(answers->all.size(), 1u);
        {
            const Delivery& cancelled = answers->all.front();
            EXPECT_FALSE(cancelled.ok);
            ASSERT_TRUE(cancelled.error());
            EXPECT_EQ(cancelled.error()->type(), TAVOErrorTypeParse);
            EXPECT_EQ(cancelled.error()->errorCode(), TAVODataProvider::kCancelledFormerRouter);
            EXPECT_TRUE(TAVORequestAnswers::isCancellation(cancelled.error()));
            EXPECT_TRUE(awaited.takes(cancelled.userInfo)) << "its asker tells it from others' answers";
            EXPECT_TRUE(errors->seen.empty()) << "nothing to tell of the router in use now";
        }

        answers->all.clear();
        ASSERT_TRUE(finished(request));
        drainMainLoop();
        EXPECT_TRUE(answers->all.empty()) << "the reply itself is never reported";
        local->clearCallFaults();
    }
}

// A router that stays current, or a request made again for the new one, is
// answered as usual: only what no longer has its router ends.
TEST_F(RouterChangeTest, OnlyTheFormerRoutersRequestsEnd) {
    facade->current = localRouter;
    auto hold = std::make_shared<AnswerHold>();
    local->setCallFault("router.getRouterInfo", CallFault::heldBy(hold));
    auto answers = listen("TAVORouterQueryStatusRequest");
    auto provider = device();
    ASSERT_GT(provider->reqData(3, ns::Value::dictionary({{"profile", "1"}})), 0);
    // The same router in a fresh record (the routers list brings one) is
    // no change.
    auto sameRouter = TAVORouterModel::create();
    sameRouter->router_id = "R1";
    sameRouter->mac = localRouter->mac;
    sameRouter->isLocalRouter = true;
    sameRouter->ticket = kTicket;
    facade->current = sameRouter;
    provider->cancelReqsForFormerRouter();
    hold->release();
    ASSERT_TRUE(runMainLoopUntil([&] { return !answers->all.empty(); }, 15.0));
    EXPECT_TRUE(answers->all.front().ok);
    local->clearCallFaults();
}

// Requests that are not about the current router go on across a change: the
// home network's checks reach whichever router the phone's Wi-Fi reaches,
// and the push registration is about the phone.
TEST_F(RouterChangeTest, RequestsNotAddressedToTheRouterAreAnsweredAcrossAChange) {
    struct Row {
        int number;
        const char* className;
        const char* cmd;
        bool local;
        ns::Value param;
    };
    const Row rows[] = {
        {4, "TAVORouterInitCheckRequest", "init.check", true, ns::Value()},
        {5, "TAVORouterTicketVerificationRequest", "system.checkticket", true, ns::Value::dictionary({{"ticket", kTicket}})},
        {58, "TAVORegDeviceTokenRequest", "device.registerApnsToken", false,
         ns::Value::dictionary({{"app_id", "org.keelbox"}, {"version", "100"}, {"router_ids", "R1"}, {"device_token", "0a1b"}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        facade->current = localRouter;
        auto hold = std::make_shared<AnswerHold>();
        if (row.local)
            local->setCallFault(row.cmd, CallFault::heldBy(hold));
        else
            cloud->setCallFault(row.cmd, CallFault::heldBy(hold));
        auto answers = listen(row.className);
        auto provider = device();
        ASSERT_GT(provider->reqData(row.number, row.param), 0);
        facade->current = cloudRouter;
        provider->cancelReqsForFormerRouter();
        hold->release();
        ASSERT_TRUE(runMainLoopUntil([&] { return !answers->all.empty(); }, 15.0));
        EXPECT_TRUE(answers->all.front().ok) << answers->all.front().object.description();
        local->clearCallFaults();
        cloud->clearCallFaults();
    }
}

// The phone's push registration and its clearing carry no router and are
// sent whichever router is current, one known without an id included.
TEST_F(RouterChangeTest, ThePhonesPushRequestsGoOutWhicheverRouterIsCurrent) {
    auto nameless = TAVORouterModel::create();
    nameless->ssid = "no-id";
    const std::pair<const char*, TAVORouterModelPtr> currents[] = {
        {"local", localRouter}, {"cloud", cloudRouter}, {"without an id", nameless}, {"none", nullptr}};
    const ns::Value reg = ns::Value::dictionary(
        {{"app_id", "org.keelbox"}, {"version", "100"}, {"router_ids", "R1,R2"}, {"device_token", "0a1b"}});
    const ns::Value clear = ns::Value::dictionary({{"device_token", "0a1b"}});
    for (const auto& [what, router] : currents) {
        SCOPED_TRACE(what);
        facade->current = router;
        const std::size_t sent = cloud->server().log().count();
        EXPECT_TRUE(send(device(), 58, reg, "TAVORegDeviceTokenRequest").ok);
        EXPECT_TRUE(send(device(), 59, clear, "TAVOClearDeviceTokenRequest").ok);
        EXPECT_EQ(cloud->server().log().count(), sent + 2);
    }
}

}  // namespace
}  // namespace keelbox::test
