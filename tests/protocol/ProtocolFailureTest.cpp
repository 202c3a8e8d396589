// Failures end to end: router and cloud error envelopes, refusals by the
// providers, the trust policy against a foreign CA, and the reply faults the
// emulator injects.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/Format.h"
#include "protocol/TAVODataProviderFactory.h"
#include "protocol/TAVODeviceDataProvider.h"
#include "protocol/records/TAVORouterJoiningDevicesList.h"
#include "tests/protocol/ProtocolEmulatorFixture.h"

namespace keelbox::test {
namespace {

using emulator::CallFault;

// Fixture for the failure tests, built on the emulator fixture; its helpers fetch the device
// provider, build cloud parameters and check a failed delivery.
class ProtocolFailureTest : public ProtocolEmulatorTest {
protected:
    // Fetched from the shared factory on every call; the factory has a provider for id 1, while id
    // 3 gives nullptr, as checked further down.
    TAVODataProviderPtr device() {
        return TAVODataProviderFactory::shareInstance()->getDataProviderById(1);
    }
    // Cloud requests carry the account ticket as "qt" and the router's id. Passing another qt, as
    // "QT-stale" below, is how the expired-ticket case is made.
    ns::Value cloudParam(const char* routerId, const char* qt = kQt) {
        return ns::Value::dictionary({{"qt", qt}, {"router_id", routerId}});
    }
    // An ASSERT in a void helper leaves only the helper, so the caller's checks after it still
    // run. A missing error prints the delivered object to help diagnose the failure.
    void expectFailure(const Delivery& d, int type, int code) {
        ASSERT_TRUE(d.arrived);
        EXPECT_FALSE(d.ok);
        auto error = d.error();
        ASSERT_NE(error, nullptr) << d.object.description();
        EXPECT_EQ(error->type(), type);
        EXPECT_EQ(error->errorCode(), code);
    }
};

// Checks that router and cloud error envelopes arrive as _NG deliveries, and that the same error
// object is the last one seen by the error handlers.
TEST_F(ProtocolFailureTest, ErrorEnvelopesReachTheErrorSystemThenTheScreen) {
    // The local router refuses a ticket it did not issue.
    facade->current = localRouter;
    // A ticket the emulated local router never issued, refused with router code 130001.
    localRouter->ticket = "forged";
    Delivery refused = send(device(), 21, ns::Value::dictionary({}), "TAVORouterQueryDeviceListRequest");
    expectFailure(refused, TAVOErrorTypeRouter, 130001);
    ASSERT_FALSE(errors->seen.empty());
    // Compares pointers: the handlers saw the very error that the screen received.
    EXPECT_EQ(errors->seen.back(), refused.error());

    // The cloud: expired account ticket, unknown, offline and foreign routers.
    auto r3 = emulator::EmulatedRouterModel::makeRouter("R3", "AA:BB:CC:00:00:03");
    // R3 is added to the emulator's state to stand for the foreign router, which gives 100003
    // below.
    state->addRouter(r3);
    // Marks R2 offline in the shared emulator state, which gives code 100002 below.
    state->withRouter("R2", [](emulator::EmulatedRouter& r) { r.online = false; });
    facade->current = cloudRouter;
    struct Row {
        ns::Value param;
        int code;
    };
    // Cases in order: stale account ticket on R1 gives 160001, unknown id R9 gives 100001, offline
    // R2 gives 100002, and foreign R3 gives 100003.
    const Row rows[] = {
        {cloudParam("R1", "QT-stale"), 160001},
        {cloudParam("R9"), 100001},
        {cloudParam("R2"), 100002},
        {cloudParam("R3"), 100003},
    };
    // Every cloud failure echoes its request parameters in userInfo and marks itself as not local.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.param.description());
        Delivery d = send(device(), 3, row.param, "TAVORouterQueryStatusRequest");
        expectFailure(d, TAVOErrorTypeRouter, row.code);
        EXPECT_EQ(errors->seen.back(), d.error());
        EXPECT_EQ(d.userInfo["param"], row.param);
        EXPECT_EQ(d.userInfo["local"], ns::Value(false));
    }
}

// A provider that refuses every request number and parameter, which produces the -100000 refusal.
class RefusingProvider : public TAVODataProvider {
public:
    static std::shared_ptr<RefusingProvider> create() { return std::shared_ptr<RefusingProvider>(new RefusingProvider()); }
    bool checkRequestStatus(int, const ns::Value&) override { return false; }
};

// Refused requests return token 0 and post a Parse error with no userInfo. They never reach the
// error handlers or the emulator.
TEST_F(ProtocolFailureTest, RefusalsAnswerZeroAndPostTheirCodeWithoutUserInfo) {
    facade->current = localRouter;
    struct Row {
        TAVODataProviderPtr provider;
        int number;
        ns::Value param;
        const char* className;
        int code;
    };
    // Permit-device (14) without a mac, or with an empty mac, gives -99999. A provider that
    // refuses gives -100000, and a plain base provider with a nil parameter gives -99998.
    const Row rows[] = {
        {device(), 14, ns::Value::dictionary({{"qt", kQt}}), "TAVORouterPermitDeviceRequest", -99999},
        {device(), 14, ns::Value::dictionary({{"mac", ""}}), "TAVORouterPermitDeviceRequest", -99999},
        {RefusingProvider::create(), 3, ns::Value::dictionary({{"a", 1}}), "TAVORouterQueryStatusRequest", -100000},
        {TAVODataProvider::create(), 3, ns::Value(), "TAVORouterQueryStatusRequest", -99998},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // Starts at -1 so that a send which never wrote the token fails the check for 0.
        std::int32_t token = -1;
        Delivery d = send(row.provider, row.number, row.param, row.className, &token);
        EXPECT_EQ(token, 0);
        expectFailure(d, TAVOErrorTypeParse, row.code);
        EXPECT_EQ(d.error()->errorMsg(), TAVOLocalizedString("architecture error param invalid"));
        EXPECT_TRUE(d.userInfo.empty());
    }
    EXPECT_TRUE(errors->seen.empty());  // refusals never reach the handlers
    // The local emulator's log stays empty, so no refused request reached the wire.
    EXPECT_EQ(local->server().log().count(), 0u);
    // Numbers without a class make nothing and say nothing.
    EXPECT_EQ(device()->reqData(2, ns::Value()), 0);
    // Numbers 2 and 60 map to no request class: reqData answers 0 and posts nothing.
    EXPECT_EQ(device()->reqData(60, ns::Value()), 0);
    EXPECT_EQ(TAVODataProviderFactory::shareInstance()->getDataProviderById(3), nullptr);
}

// A current router with no router_id is treated as nonexistent (100001) for cloud-bound requests,
// before anything is sent.
TEST_F(ProtocolFailureTest, ARouterWithoutAnIdIsRefusedAsOneThatDoesNotExist) {
    // A routers-list entry whose id was empty or not a string: the router
    // is known (and current) but the cloud could not be told which it is.
    auto nameless = TAVORouterModel::create();
    // Only the ssid is set, so the router_id stays empty.
    nameless->ssid = "no-id";
    facade->current = nameless;
    struct Row {
        int number;
        const char* className;
    };
    const Row rows[] = {
        {3, "TAVORouterQueryStatusRequest"},
        {38, "TAVORouterGetSpeedRequest"},
        {21, "TAVORouterQueryDeviceListRequest"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        std::int32_t token = -1;
        // Token 0 shows that each of the three numbers was refused before a request object went
        // out.
        Delivery d = send(device(), row.number, ns::Value::dictionary({{"interval", "30"}}), row.className, &token);
        EXPECT_EQ(token, 0);
        expectFailure(d, TAVOErrorTypeRouter, 100001);
        EXPECT_EQ(d.error()->errorMsg(), TAVOLocalizedString("router is not exist"));
    }
    EXPECT_EQ(cloud->server().log().count(), 0u) << "nothing went out without the account and the router";

    // The same router with its id is asked for as usual.
    auto named = TAVORouterModel::create();
    // The same kind of record given an id; the request is then sent and succeeds.
    named->router_id = "R2";
    facade->current = named;
    Delivery d = send(device(), 3, cloudParam("R2"), "TAVORouterQueryStatusRequest");
    EXPECT_TRUE(d.ok);
}

// Points the cloud base URL at a server with a foreign identity; the request fails as a System
// error and the server logs nothing.
TEST_F(ProtocolFailureTest, ACloudWithAForeignCertificateIsRefused) {
    // Shares the fixture's state, so R2 exists there too; only the server identity differs.
    emulator::CloudRouterService impostor(state, emulator::Identity::ForeignServer);
    ASSERT_TRUE(impostor.start());
    ::setenv("KEELBOX_CLOUD_ROUTER_BASE_URL", impostor.baseURL().c_str(), 1);
    facade->current = cloudRouter;
    Delivery d = send(device(), 3, cloudParam("R2"), "TAVORouterQueryStatusRequest");
    ASSERT_TRUE(d.arrived);
    ASSERT_NE(d.error(), nullptr);
    EXPECT_EQ(d.error()->type(), TAVOErrorTypeSystem);
    // The trust decision came before any request byte.
    EXPECT_EQ(impostor.server().log().count(), 0u);
}

// Injects reply faults into the local emulator's device list command and maps each one to success
// or an error type and code.
TEST_F(ProtocolFailureTest, InjectedReplyFaultsOnTheLocalChannel) {
    facade->current = localRouter;
    struct Row {
        const char* name;
        CallFault fault;
        int type;  // 0: success
        int code;
    };
    // Each row gives a body or error fault. For example, a body over 102400 bytes fails with Parse
    // 300004, while plain JSON and a 0.3 second delay still succeed.
    const Row rows[] = {
        {"over 102400 bytes", CallFault::withBody(CallFault::Body::Oversized), TAVOErrorTypeParse, 300004},
        {"block page", CallFault::withBody(CallFault::Body::BlockPage), TAVOErrorTypeParse, 100007},
        {"not Base64", CallFault::withBody(CallFault::Body::NotBase64), TAVOErrorTypeParse, 300002},
        {"JSON array", CallFault::withBody(CallFault::Body::JsonArray), TAVOErrorTypeParse, 300003},
        {"plain JSON", CallFault::withBody(CallFault::Body::PlainJSON), 0, 0},
        {"code without text", CallFault::error(-1102), TAVOErrorTypeRouter, 100003},
        {"code with text", CallFault::error(77, std::string("odd")), TAVOErrorTypeRouter, 100000},
        {"slow but in time", [] { CallFault f; f.delaySeconds = 0.3; return f; }(), 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared at the start of each row so that faults from earlier rows do not pile up.
        local->clearCallFaults();
        // Keyed by the command that request 21 sends, so only the device list call is affected.
        local->setCallFault("device.getDeviceList", row.fault);
        Delivery d = send(device(), 21, ns::Value::dictionary({}), "TAVORouterQueryDeviceListRequest");
        ASSERT_TRUE(d.arrived);
        // Type 0 marks success, which must carry a parsed joining-devices list.
        if (row.type == 0) {
            EXPECT_TRUE(d.ok);
            EXPECT_NE(d.object.as<TAVORouterJoiningDevicesList>(), nullptr);
        } else {
            expectFailure(d, row.type, row.code);
        }
    }
    // Removes the reply faults so that the connection-level fault below is the only one in effect.
    local->clearCallFaults();
    // A dropped connection is a network failure.
    local->server().setFault("/home1/", emulator::Fault::refusing());
    expectFailure(send(device(), 21, ns::Value::dictionary({}), "TAVORouterQueryDeviceListRequest"), TAVOErrorTypeSystem, 200000);
}

// Optimise-channel (41) and factory-reset (63) accept an empty or non-Base64 reply as success, but
// an error envelope still fails.
TEST_F(ProtocolFailureTest, ChannelOptimisingAndResetSurviveACutReplyButNotAnErrorEnvelope) {
    facade->current = localRouter;
    for (const char* cmd : {"wifi.optimizeChannel", "router.factoryReset"}) {
        SCOPED_TRACE(cmd);
        // Picks the request number from the command name: "wifi.optimizeChannel" gives 41 and the
        // other gives 63. The class name then follows from the number.
        const int number = std::string(cmd) == "wifi.optimizeChannel" ? 41 : 63;
        const char* className = number == 41 ? "TAVOWIFIOptimizeChannel" : "TAVORouterFactoryResetRequest";
        // An empty body still succeeds, and the delivered object is nil.
        local->setCallFault(cmd, CallFault::withBody(CallFault::Body::Empty));
        Delivery cut = send(device(), number, ns::Value::dictionary({}), className);
        EXPECT_TRUE(cut.ok);
        EXPECT_TRUE(cut.object.isNil());
        // The same body fails the device list above with 300002 but succeeds here.
        local->setCallFault(cmd, CallFault::withBody(CallFault::Body::NotBase64));
        EXPECT_TRUE(send(device(), number, ns::Value::dictionary({}), className).ok);
        // Error -502 with text "busy" maps to router code 100005.
        local->setCallFault(cmd, CallFault::error(-502, std::string("busy")));
        expectFailure(send(device(), number, ns::Value::dictionary({}), className), TAVOErrorTypeRouter, 100005);
        local->clearCallFaults();
    }
}

// The emulated router counts down wrong admin passwords and locks after four.
TEST_F(ProtocolFailureTest, WrongAdminPasswordCountsDownThenLocksTheRouter) {
    facade->current = localRouter;
    localRouter->setAdminPsw("wrong-password");
    // Attempt n reports 5 - n tries left, so attempts 1 to 4 say 4, 3, 2 and 1. The fifth bind is
    // answered with -1018, account locked.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        Delivery d = send(device(), 6, ns::Value::dictionary({}), "TAVORouterBindRequest");
        expectFailure(d, TAVOErrorTypeRouter, -1010);
        EXPECT_EQ(d.error()->errorMsg(), ns::format("%@, %@", TAVOLocalizedString("psw is wrong"),
                                                   ns::format(TAVOLocalizedString("still have %d time to try"), 5 - attempt)));
    }
    Delivery locked = send(device(), 6, ns::Value::dictionary({}), "TAVORouterBindRequest");
    expectFailure(locked, TAVOErrorTypeRouter, -1018);
    EXPECT_EQ(locked.error()->errorMsg(), TAVOLocalizedString("account is locked"));
    // The bind requests send only "qt" and the router's credentials.
    auto calls = local->calls();
    ASSERT_FALSE(calls.empty());
    const auto& params = calls.back().params;
    EXPECT_EQ(params["admpwd"], ns::Value("wrong-password"));
    EXPECT_EQ(params["cmd"], ns::Value("login.login"));
    EXPECT_EQ(params.count(), 4u);  // admpwd, ticket, user_mac, cmd
}

// Checks that two equal requests get different session keys, and that a cancelled request runs but
// posts nothing.
TEST_F(ProtocolFailureTest, EveryLocalRequestHasItsOwnSessionKeyAndCancelledOnesStaySilent) {
    facade->current = localRouter;
    auto provider = device();
    ASSERT_TRUE(send(provider, 31, ns::Value::dictionary({}), "TAVORouterGetWIFITimeRequest").ok);
    ASSERT_TRUE(send(provider, 31, ns::Value::dictionary({}), "TAVORouterGetWIFITimeRequest").ok);
    auto calls = local->calls();
    // Exactly one recorded call per request, so the two keys belong to the two sends.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].sessionKey, calls[1].sessionKey);
    // Every byte of the first session key lies in the range 32 to 125.
    for (unsigned char c : calls[0].sessionKey) {
        EXPECT_GE(c, 32);
        EXPECT_LE(c, 125);
    }
    // A cancelled request is detached: the transfer runs, nobody hears of it.
    bool heard = false;
    auto center = ns::NotificationCenter::defaultCenter();
    // Listens for the success notification of request 31. The observer is held in a local for the
    // rest of the test.
    ns::ScopedObserver observer(center, center->addObserverForName("router get wifi time changed notification_OK", {}, nullptr,
                                                                   [&](const ns::NotificationPtr&) { heard = true; }));
    const std::int32_t token = provider->reqData(31, ns::Value::dictionary({}));
    // A weak reference, so the test itself does not keep the request alive.
    std::weak_ptr<TAVODataRequest> request = provider->lastRequest();
    ASSERT_FALSE(request.expired());
    provider->cancelReqData(token);
    // A third log entry shows the cancelled transfer still went out. The wait lasts up to 5
    // seconds.
    EXPECT_TRUE(local->server().log().waitUntil([](const auto& entries) { return entries.size() == 3; }, 5.0));
    // The request lives until its transfer has ended and its reply has been
    // read: only then would it have been heard.
    ASSERT_TRUE(runMainLoopUntil([&] { return request.expired(); }, 15.0));
    // Delivers anything left queued before checking that nothing was heard.
    drainMainLoop();
    EXPECT_FALSE(heard);
}

// Shows that a held reply times out only once the virtual clock passes the catalogue time-out,
// then fails as System 200004.
TEST_F(ProtocolFailureTest, ARouterSlowerThanTheCataloguesTimeOutFailsAsATimeOut) {
    // The transfer's idle time-out runs on the virtual clock: the router
    // holds its answer for a few real seconds while the test moves the clock
    // to just before the time-out (nothing happens) and then past it.
    struct Row {
        const char* name;
        int number;
        const char* className;
        const char* cmd;
        double timeout;
        bool onCloud;
    };
    const Row rows[] = {
        {"local ticket check", 5, "TAVORouterTicketVerificationRequest", "system.checkticket", 5.0, false},
        {"cloud device list", 21, "TAVORouterQueryDeviceListRequest", "device.getDeviceList", 30.0, true},
    };
    // Holds each answer 2.5 real seconds, which is long enough to move the clock while the call is
    // still pending.
    CallFault slow;
    slow.delaySeconds = 2.5;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        facade->current = row.onCloud ? cloudRouter : localRouter;
        emulator::HttpServer& server = row.onCloud ? cloud->server() : local->server();
        if (row.onCloud) cloud->setCallFault(row.cmd, slow);
        else local->setCallFault(row.cmd, slow);
        // The request's notification name stem; "_OK" and "_NG" are appended for the two outcomes.
        const std::string base = TAVODataProviderCommon::shareInstance()->notificationBase(row.className);
        Delivery d;
        auto center = ns::NotificationCenter::defaultCenter();
        // Captures d by reference. d is declared before the observers, so it is destroyed after
        // them.
        auto record = [&d](bool ok) {
            return [&d, ok](const ns::NotificationPtr& n) {
                d.arrived = true;
                d.ok = ok;
                d.object = n->object();
            };
        };
        ns::ScopedObserver okObserver(center, center->addObserverForName(base + "_OK", {}, nullptr, record(true)));
        ns::ScopedObserver ngObserver(center, center->addObserverForName(base + "_NG", {}, nullptr, record(false)));
        // Log entries already present before this row are skipped when waiting for the call.
        const std::size_t before = server.log().count();
        (void)device()->reqData(row.number, row.onCloud ? cloudParam("R2") : ns::Value::dictionary({}));
        // Pumped while waiting: the cloud's trust challenge is answered on the
        // main loop, and only the call itself (not the challenge) arms the
        // transfer's time-out, so the clock moves once the call is in.
        std::string path = std::string("/") + row.cmd;
        // Turns a command into its path, for example "device.getDeviceList" into
        // "/device/getDeviceList".
        std::replace(path.begin(), path.end(), '.', '/');
        const auto callArrived = [&] {
            const auto entries = server.log().entries();
            // The local server counts any new entry. On the cloud, only an entry whose path ends
            // with the command path counts. std::min keeps the start index within the log.
            for (std::size_t i = std::min(before, entries.size()); i < entries.size(); ++i)
                if (!row.onCloud || entries[i].path.ends_with(path)) return true;
            return false;
        };
        ASSERT_TRUE(runMainLoopUntil(callArrived, 5.0));
        // Moves the clock to half a second before the time-out: 4.5 for the 5.0 row and 29.5 for
        // the 30.0 row.
        advance(row.timeout - 0.5);
        runMainLoopUntil([&] { return d.arrived; }, 0.3);
        EXPECT_FALSE(d.arrived) << "failed before its time-out";
        // Takes the clock half a second past the time-out, for example to 5.5, which must fire it.
        advance(1.0);
        ASSERT_TRUE(runMainLoopUntil([&] { return d.arrived; }, 2.0)) << "the time-out did not fire";
        expectFailure(d, TAVOErrorTypeSystem, 200004);
        EXPECT_EQ(errors->seen.back(), d.error());
    }
}

}  // namespace
}  // namespace keelbox::test

namespace keelbox::test {
namespace {

TEST_F(ProtocolFailureTest, AnUnusableAddressFailsAsANetworkError) {
    facade->current = cloudRouter;
    ::setenv("KEELBOX_CLOUD_ROUTER_BASE_URL", "not a url at all", 1);
    // A base URL that cannot be parsed still produces a delivery, as a System error.
    Delivery d = send(device(), 3, cloudParam("R2"), "TAVORouterQueryStatusRequest");
    ASSERT_TRUE(d.arrived);
    ASSERT_NE(d.error(), nullptr);
    EXPECT_EQ(d.error()->type(), TAVOErrorTypeSystem);
}

}  // namespace
}  // namespace keelbox::test
