// The account client and adapter against the emulated account service on
// 127.0.0.1: every outcome arrives as one notification.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"

#include <cstdlib>

#include "emulator/AccountService.h"
#include "management/TAVOAuthCodeModel.h"
#include "management/account/TAVOZARAdapter.h"
#include "management/account/ZAREUserIntfLoginReq.h"
#include "management/account/ZAREUserIntfLoginResp.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Error.h"
#include "tests/support/Harness.h"

using keelbox::test::advance;
using keelbox::test::drainMainLoop;
using keelbox::test::runMainLoopUntil;

namespace {

// Every notification the fixture records. One left off this list is never added to posted, so
// next() would time out waiting for it.
const char* const kAllNotifications[] = {
    kZARLoginOKNotification,          kZARLoginNGNotification,         kZARAutoLoginOKNotification,
    kZARAutoLoginNGNotification,      kZAREmailRegOKNotification,      kZAREmailRegNGNotification,
    kZARSmsCodeRegOKNotification,     kZARSmsCodeRegNGNotification,    kZARPhoneNumberRegOKNotification,
    kZARPhoneNumberNGNotification,    kEmailAuthCodeOKNotification,    kEmailAuthCodeNGNotification,
};

class AccountServiceEndToEnd : public ::testing::Test {
protected:
    // Starts the emulated service and exports its deployment values before the adapter is created.
    // It then records each listed notification in posted and adds the account alice with password
    // pw1, which most tests sign in with.
    void SetUp() override {
        ASSERT_TRUE(service.start());
        service.exportDeploymentValues();
        for (const char* name : kAllNotifications) {
            // Each observer captures this, so TearDown removes every token before the fixture is
            // destroyed.
            tokens.push_back(ns::NotificationCenter::defaultCenter()->addObserverForName(
                name, {}, nullptr, [this](const ns::NotificationPtr& n) { posted.push_back(n); }));
        }
        adapter = TAVOZARAdapter::create();
        service.accounts().addAccount("alice", "pw1", "alice@example.org", "", "Al");
    }
    void TearDown() override {
        for (auto& token : tokens) ns::NotificationCenter::defaultCenter()->removeObserver(token);
        // Clearing the exported values keeps one test's endpoint from reaching the next test.
        emulator::AccountService::clearDeploymentValues();
    }

    // The next notification; fails the test when none arrives.
    ns::NotificationPtr next() {
        // Runs the main loop for up to 30 s until a notification beyond those already taken
        // arrives, then returns the oldest untaken one. On time-out it returns null, and the
        // caller's ASSERT_TRUE turns that into the failure.
        std::size_t seen = taken;
        if (!runMainLoopUntil([&] { return posted.size() > seen; }, 30.0)) return nullptr;
        return posted[taken++];
    }
    std::string msg(const ns::NotificationPtr& n) { return n ? n->userInfo()["msg"].asString() : "<none>"; }
    // The account model under the "data" key, or null when the notification is null.
    std::shared_ptr<TAVOAccountModel> data(const ns::NotificationPtr& n) {
        return n ? n->userInfo()["data"].as<TAVOAccountModel>() : nullptr;
    }

    emulator::AccountService service;
    std::shared_ptr<TAVOZARAdapter> adapter;
    std::vector<ns::ObjectPtr> tokens;
    // Every recorded notification in arrival order; next() reads from it without removing
    // anything.
    std::vector<ns::NotificationPtr> posted;
    // How many entries of posted next() has already handed out.
    std::size_t taken = 0;
};

// Signs in with a password and checks the request the service saw. A second adapter then signs in
// with that account's q and t cookies, and last it tries cookies the service does not know.
TEST_F(AccountServiceEndToEnd, SignInThenSignInWithStoredCookies) {
    EXPECT_EQ(adapter->login("alice", "pw1"), std::nullopt);
    auto n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARLoginOKNotification);
    EXPECT_EQ(msg(n), TAVOLocalizedString("ok to login"));
    auto account = data(n);
    ASSERT_TRUE(account);
    EXPECT_EQ(account, adapter->accountData());
    EXPECT_EQ(account->accountName(), "Al");
    EXPECT_EQ(account->loginemail(), "alice@example.org");
    ASSERT_FALSE(account->qt().empty());
    // The cloud accepts the signed-in credential.
    EXPECT_TRUE(service.accounts().accountForQT(account->qt()));

    auto call = service.calls().back();
    EXPECT_EQ(call.method, "UserIntf.login");
    EXPECT_TRUE(call.signatureValid);
    // The password goes out as the MD5 hex of pw1, and the service found the call's signature
    // valid.
    EXPECT_EQ(emulator::paramValue(call.params, "password"), emulator::md5Hex("pw1"));
    EXPECT_EQ(emulator::paramValue(call.params, "from"), "vav_router_ios");

    auto second = TAVOZARAdapter::create();
    EXPECT_EQ(second->autoLogin(account->q(), account->t()), std::nullopt);
    n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARAutoLoginOKNotification);
    EXPECT_EQ(msg(n), TAVOLocalizedString("ok to login"));
    ASSERT_TRUE(second->accountData());
    EXPECT_EQ(second->accountData()->qt(), account->qt());  // the reply sets no cookies: the stored ones stay
    // The stored cookies travel as a single Cookie header in the form "Q=...; T=...".
    EXPECT_EQ(service.server().log().last()->header("Cookie"), "Q=" + account->q() + "; T=" + account->t());

    // Stale cookies are refused with the service's text.
    EXPECT_EQ(second->autoLogin("stale", "cookie"), std::nullopt);
    n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARAutoLoginNGNotification);
    EXPECT_EQ(msg(n), "login expired");
    // The refused auto login leaves the second adapter's earlier account data in place.
    EXPECT_EQ(second->accountData()->qt(), account->qt());
}

// An adapter that goes away takes its requests with it: the service sees
// the client leave, and nothing is told afterwards.
TEST_F(AccountServiceEndToEnd, AnAdapterThatGoesCancelsItsRequestsInFlight) {
    // The stalling fault holds the request open, so the adapter can be reset while it is pending.
    // The server log then records the connection as Dropped.
    service.server().setFault("/api.php", emulator::Fault::stalling());
    ASSERT_EQ(adapter->login("alice", "pw1"), std::nullopt);
    ASSERT_TRUE(runMainLoopUntil([&] { return service.server().log().count() > 0; }, 30));
    adapter.reset();
    EXPECT_TRUE(service.server().log().waitUntil(
        [](const auto& entries) { return entries.back().outcome == emulator::LoggedRequest::Outcome::Dropped; },
        30));
    // Runs whatever is queued, so a late notification would land in posted before the check.
    drainMainLoop();
    EXPECT_TRUE(posted.empty());
}

TEST_F(AccountServiceEndToEnd, CaptchaDemandedAfterFailedSignIns) {
    ASSERT_EQ(adapter->login("alice", "pw1"), std::nullopt);
    auto signedIn = data(next());
    ASSERT_TRUE(signedIn);

    // Two wrong passwords after a successful sign-in make the next attempt, even with the right
    // password, come back with the captcha text.
    for (int i = 0; i < 2; ++i) {
        adapter->login("alice", "wrong");
        auto n = next();
        ASSERT_TRUE(n);
        EXPECT_EQ(n->name(), kZARLoginNGNotification);
        EXPECT_EQ(msg(n), "Wrong user name or password.");
        EXPECT_EQ(adapter->accountData(), signedIn);  // a failure keeps the account
    }
    adapter->login("alice", "pw1");
    EXPECT_EQ(msg(next()), emulator::AccountService::kCaptchaRequiredText);

    // Asks for a 120 by 40 captcha and returns its model. The width goes out as the text
    // "120.000000".
    auto captcha = [&] {
        adapter->getZARAuthCode(120, 40);
        auto n = next();
        EXPECT_TRUE(n && n->name() == kEmailAuthCodeOKNotification);
        return n ? n->userInfo()["data"].as<TAVOAuthCodeModel>() : nullptr;
    };
    auto code = captcha();
    ASSERT_TRUE(code);
    ASSERT_FALSE(code->sc.empty());
    ASSERT_TRUE(code->codeImage);
    EXPECT_EQ(code->codeImage->width(), 120u);
    EXPECT_EQ(code->codeImage->height(), 40u);
    EXPECT_EQ(emulator::paramValue(service.calls().back().params, "width"), "120.000000");

    adapter->loginPswWithCodeWithSC("alice", "pw1", "nope", code->sc);
    auto n = next();
    EXPECT_EQ(n->name(), kZARLoginNGNotification);
    EXPECT_EQ(msg(n), emulator::AccountService::kCaptchaWrongText);

    code = captcha();
    ASSERT_TRUE(code);
    // service.captchaCode gives the answer the emulator expects for this sc, so this attempt signs
    // in.
    adapter->loginPswWithCodeWithSC("alice", "pw1", *service.captchaCode(code->sc), code->sc);
    n = next();
    EXPECT_EQ(n->name(), kZARLoginOKNotification);
    EXPECT_NE(data(n)->qt(), signedIn->qt());  // a new session
}

TEST_F(AccountServiceEndToEnd, EmailAndPhoneRegistration) {
    EXPECT_EQ(adapter->regUsingEmail("bob@example.org", "pw2"), std::nullopt);
    auto n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZAREmailRegOKNotification);
    EXPECT_EQ(msg(n), TAVOLocalizedString("ok to reg"));
    ASSERT_TRUE(data(n));
    EXPECT_EQ(data(n), adapter->accountData());  // registering signs in
    EXPECT_EQ(data(n)->loginemail(), "bob@example.org");
    // The email registration reaches the service with type "1" and a 32-character mid.
    EXPECT_EQ(emulator::paramValue(service.calls().back().params, "type"), "1");
    EXPECT_EQ(emulator::paramValue(service.calls().back().params, "mid").size(), 32u);

    adapter->regUsingEmail("bob@example.org", "pw2");
    n = next();
    EXPECT_EQ(n->name(), kZAREmailRegNGNotification);
    EXPECT_EQ(msg(n), "account exists");

    const std::string phone = "13800000001";
    EXPECT_EQ(adapter->requestRegSmsCode(phone), std::nullopt);
    n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARSmsCodeRegOKNotification);
    EXPECT_EQ(msg(n), TAVOLocalizedString("ok to req sms code"));
    // An SMS code reply carries no "data" key.
    EXPECT_FALSE(n->userInfo().contains("data"));
    auto sms = service.smsCode(phone);
    ASSERT_TRUE(sms);

    // A wrong code is tried first, then the code the service issued for that phone.
    adapter->regUsingPhoneNumber(phone, "pw3", "000000");
    n = next();
    EXPECT_EQ(n->name(), kZARPhoneNumberNGNotification);
    EXPECT_EQ(msg(n), "sms code error");

    adapter->regUsingPhoneNumber(phone, "pw3", *sms);
    n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARPhoneNumberRegOKNotification);
    ASSERT_TRUE(data(n));
    EXPECT_EQ(data(n)->username(), phone);
    EXPECT_TRUE(service.accounts().accountForQT(data(n)->qt()));
}

TEST_F(AccountServiceEndToEnd, SmsCodeFailures) {
    adapter->requestRegSmsCode("");  // the service judges the input
    auto n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARSmsCodeRegNGNotification);
    EXPECT_EQ(msg(n), "account missing");

    // With a 500 status the message is the adapter's own localized text rather than the service's,
    // and no account is set.
    service.server().setFault("/api.php", emulator::Fault::withStatus(500));
    adapter->requestRegSmsCode("13800000003");
    n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARSmsCodeRegNGNotification);
    EXPECT_EQ(msg(n), TAVOLocalizedString("failed to req sms code"));
    EXPECT_FALSE(adapter->accountData());
}

TEST_F(AccountServiceEndToEnd, RefusedInputSendsNothing) {
    // Both calls return their localized refusal text straight away. Running the loop for 0.2 s
    // then shows that nothing was posted and no request was logged.
    EXPECT_EQ(adapter->autoLogin("q", ""), TAVOLocalizedString("param is not right"));
    EXPECT_EQ(adapter->regUsingPhoneNumber("13800000001", "pw", ""), TAVOLocalizedString("the smscode is invalid"));
    runMainLoopUntil([] { return false; }, 0.2);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(service.server().log().count(), 0u);
}

TEST_F(AccountServiceEndToEnd, TransportAndReplyFailures) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
        std::string password;
        std::string expected;
    } cases[] = {
        {"HTTP 500", [&] { service.server().setFault("/api.php", emulator::Fault::withStatus(500)); }, "pw1",
         TAVOLocalizedString("failed to login")},
        {"not JSON", [&] { emulator::Fault f; f.body = "<html>busy</html>"; service.server().setFault("/api.php", f); },
         "pw1", TAVOLocalizedString("failed to login")},
        {"no account data", [&] { emulator::Fault f; f.body = R"({"errno":0})"; service.server().setFault("/api.php", f); },
         "pw1", TAVOLocalizedString("failed to login")},
        {"abrupt close", [&] { service.server().setFault("/api.php", emulator::Fault::closingMidBody(5)); }, "pw1",
         TAVOLocalizedString("failed to login")},
        {"dropped", [&] { service.server().setFault("/api.php", emulator::Fault::refusing()); }, "pw1",
         TAVOLocalizedString("failed to login")},
        {"errno as text", [&] { service.setErrnoAsText(true); }, "bad", "Wrong user name or password."},
        {"refused connection", [&] { service.stop(); }, "pw1", TAVOLocalizedString("failed to login")},
    };
    // Faults are cleared before each case. Every case ends in a login NG notification with no
    // account set, and only "errno as text" passes the service's own message through, using the
    // wrong password "bad".
    for (auto& c : cases) {
        service.server().clearFaults();
        c.arrange();
        adapter->login("alice", c.password);
        auto n = next();
        ASSERT_TRUE(n) << c.label;
        EXPECT_EQ(n->name(), kZARLoginNGNotification) << c.label;
        EXPECT_EQ(msg(n), c.expected) << c.label;
        EXPECT_FALSE(adapter->accountData()) << c.label;
    }
}

TEST_F(AccountServiceEndToEnd, SlowTrickleStillCompletes) {
    // A trickled reply still ends in a login OK.
    service.server().setFault("/api.php", emulator::Fault::trickling(16, 0.01));
    adapter->login("alice", "pw1");
    auto n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARLoginOKNotification);
}

TEST_F(AccountServiceEndToEnd, PhoneRegistrationTimesOutWhenIdle) {
    service.server().setFault("/api.php", emulator::Fault::stalling());
    adapter->regUsingPhoneNumber("13800000002", "pw", "123456");
    ASSERT_TRUE(runMainLoopUntil([&] { return service.server().log().count() == 1; }));
    // advance moves time forward without waiting. After 29 s nothing is posted, and 1.5 s more
    // crosses the limit.
    advance(29.0);
    EXPECT_TRUE(posted.empty());  // the default time-out is 30 s of silence
    advance(1.5);
    auto n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kZARPhoneNumberNGNotification);
    EXPECT_EQ(msg(n), TAVOLocalizedString("failed to reg"));
}

TEST_F(AccountServiceEndToEnd, CaptchaFailureOnTheNetworkCarriesNoText) {
    // With the service stopped, the captcha NG notification arrives with an empty userInfo, unlike
    // the login failures, which carry a msg.
    service.stop();
    adapter->getZARAuthCode(80, 30);
    auto n = next();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), kEmailAuthCodeNGNotification);
    EXPECT_TRUE(n->userInfo().empty());
}

TEST_F(AccountServiceEndToEnd, FreedAdapterIsNeverCalledBack) {
    // The 0.2 s delay keeps the request pending, so the adapter can be reset once the server has
    // logged it. After the outcome is known and 0.3 s more, nothing has been posted.
    service.server().setFault("/api.php", emulator::Fault::delayed(0.2));
    adapter->login("alice", "pw1");
    ASSERT_TRUE(runMainLoopUntil([&] { return service.server().log().count() == 1; }, 15.0));
    adapter.reset();  // gone while its request is in flight
    ASSERT_TRUE(runMainLoopUntil([&] {
        return service.server().log().last()->outcome != emulator::LoggedRequest::Outcome::Pending;
    }));
    runMainLoopUntil([] { return false; }, 0.3);
    EXPECT_TRUE(posted.empty());
}

// The operation itself: idle time-out, cancel.
class RecordingTarget : public ns::Object {
public:
    std::vector<std::shared_ptr<KXOperation>> completed;
};

// Drives KXHttpOperation directly with a login request, with the fixture's adapter serving as its
// client info provider.
class KXHttpOperationTest : public AccountServiceEndToEnd {
protected:
    // Builds and starts an operation whose completion is appended to target->completed. timeout is
    // passed through as the operation's time-out.
    std::shared_ptr<KXHttpOperation> startLogin(double timeout) {
        auto request = ZAREUserIntfLoginReq::create();
        request->userName = "alice";
        request->password = "pw1";
        request->clientInfoProvider = std::static_pointer_cast<ZARClentInfoProvider>(adapter);
        auto op = KXHttpOperation::create();
        op->request = request;
        op->timeout = timeout;
        op->setTarget(target);
        op->setCompleteSelector([](ns::Object& t, const std::shared_ptr<KXOperation>& o) {
            static_cast<RecordingTarget&>(t).completed.push_back(o);
        });
        op->start();
        return op;
    }
    std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();
};

TEST_F(KXHttpOperationTest, IdleTimeOutWithAShortTimeOut) {
    service.server().setFault("/api.php", emulator::Fault::stalling());
    auto op = startLogin(2.0);
    // With a 2 s time-out the idle check runs every 2 s. A freshly created operation checks every
    // 10 s, as the last check shows.
    EXPECT_EQ(op->idleCheckInterval(), 2.0);
    ASSERT_TRUE(runMainLoopUntil([&] { return service.server().log().count() == 1; }));
    advance(1.5);
    EXPECT_TRUE(target->completed.empty());
    advance(1.0);  // the first tick, at 2 s, sees 2 s of silence
    ASSERT_TRUE(runMainLoopUntil([&] { return !target->completed.empty(); }));
    ASSERT_EQ(target->completed.size(), 1u);
    ASSERT_TRUE(op->error());
    EXPECT_EQ(op->error()->domain(), kZARDomainNetwork);
    // The time-out arrives as a network-domain error with code -1001 and no response.
    EXPECT_EQ(op->error()->code(), -1001);
    EXPECT_FALSE(op->response());
    // The connection was closed.
    EXPECT_TRUE(service.server().log().waitUntil(
        [](const auto& e) { return e[0].outcome != emulator::LoggedRequest::Outcome::Pending; }, 5.0));

    EXPECT_EQ(KXHttpOperation::create()->idleCheckInterval(), 10.0);
}

// Collects each received chunk size and the last total reported. Sent progress is ignored.
class RecordingProgress : public KXProgressDelegate {
public:
    void didDataReceived(std::int64_t bytes, std::int64_t total) override {
        chunks.push_back(bytes);
        lastTotal = total;
    }
    void didDataSended(std::int64_t, std::int64_t) override {}
    std::vector<std::int64_t> chunks;
    std::int64_t lastTotal = 0;
};

TEST_F(KXHttpOperationTest, TrickledReplyIsReportedChunkByChunk) {
    service.server().setFault("/api.php", emulator::Fault::trickling(16, 0.01));
    auto progress = std::make_shared<RecordingProgress>();
    auto op = KXHttpOperation::create();
    auto request = ZAREUserIntfLoginReq::create();
    request->userName = "alice";
    request->password = "pw1";
    request->clientInfoProvider = std::static_pointer_cast<ZARClentInfoProvider>(adapter);
    op->request = request;
    op->progressDelegate = progress;
    op->setTarget(target);
    op->setCompleteSelector([](ns::Object& t, const std::shared_ptr<KXOperation>& o) {
        static_cast<RecordingTarget&>(t).completed.push_back(o);
    });
    op->start();
    ASSERT_TRUE(runMainLoopUntil([&] { return !target->completed.empty(); }));
    EXPECT_FALSE(op->error());
    // There must be more than one chunk, and the chunks must add up both to the reported total and
    // to the body bytes the server logged.
    EXPECT_GT(progress->chunks.size(), 1u);
    std::int64_t sum = 0;
    for (auto c : progress->chunks) sum += c;
    EXPECT_EQ(sum, progress->lastTotal);
    EXPECT_EQ(static_cast<std::size_t>(sum), service.server().log().last()->bodyBytesSent);
    auto reply = std::dynamic_pointer_cast<ZAREUserIntfLoginResp>(op->response());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->userDic["username"].asString(), "alice");
}

TEST_F(KXHttpOperationTest, StatusAndParserErrors) {
    service.server().setFault("/api.php", emulator::Fault::withStatus(500));
    auto op = startLogin(30);
    ASSERT_TRUE(runMainLoopUntil([&] { return !target->completed.empty(); }));
    EXPECT_EQ(op->error()->domain(), kZARDomainNetwork);
    // A 500 status becomes a network error with code 500. The second wait counts to 2 because
    // target still holds the first operation.
    EXPECT_EQ(op->error()->code(), 500);
    EXPECT_FALSE(op->response());

    emulator::Fault garbage;
    garbage.body = "not json";
    service.server().setFault("/api.php", garbage);
    op = startLogin(30);
    ASSERT_TRUE(runMainLoopUntil([&] { return target->completed.size() == 2; }));
    EXPECT_EQ(op->error()->domain(), kZARDomainParser);
    // A body that is not JSON becomes a parser-domain error with code -1024.
    EXPECT_EQ(op->error()->code(), -1024);
}

TEST_F(KXHttpOperationTest, CancelDuringTransferClosesTheSocketWithoutCallback) {
    service.server().setFault("/api.php", emulator::Fault::stalling());
    auto op = startLogin(30);
    ASSERT_TRUE(runMainLoopUntil([&] { return service.server().log().count() == 1; }));
    // Cancelling closes the socket, so the server logs Dropped. Even after 60 s of advanced time,
    // no completion is recorded.
    op->cancel();
    EXPECT_TRUE(op->isCanceled());
    EXPECT_TRUE(service.server().log().waitUntil(
        [](const auto& e) { return e[0].outcome == emulator::LoggedRequest::Outcome::Dropped; }, 5.0));
    advance(60);
    runMainLoopUntil([] { return false; }, 0.2);
    EXPECT_TRUE(target->completed.empty());
}

TEST_F(KXHttpOperationTest, TheServiceIsTrustedOnlyThroughTheCANamedByTheDeployment) {
    ASSERT_EQ(service.endpointURL().rfind("https://", 0), 0u);
    // The impostor shares the account store but presents a foreign server identity.
    emulator::AccountService impostor(service.sharedAccounts(), {.identity = emulator::Identity::ForeignServer});
    ASSERT_TRUE(impostor.start());
    const std::string missingFile = keelbox::test::sandboxHome() + "/no-such-ca.pem";
    struct Case {
        const char* label;
        std::function<void()> arrange;
        bool trusted;
    } cases[] = {
        {"our CA named", [] {}, true},
        {"no CA named", [] { ::unsetenv(emulator::AccountService::kCAFileVariable); }, false},
        {"the named file is missing", [&] { ::setenv(emulator::AccountService::kCAFileVariable, missingFile.c_str(), 1); },
         false},
        {"a foreign certificate", [&] { ::setenv(emulator::AccountService::kURLVariable, impostor.endpointURL().c_str(), 1); },
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case first re-exports the deployment values and then changes one environment
        // variable. Only the case naming the service's own CA completes without error; the others
        // fail with a network-domain untrusted-certificate code.
        service.exportDeploymentValues();
        c.arrange();
        const std::size_t before = target->completed.size();
        auto op = startLogin(30);
        ASSERT_TRUE(runMainLoopUntil([&] { return target->completed.size() > before; }, 10.0));
        if (c.trusted) {
            EXPECT_FALSE(op->error());
            continue;
        }
        ASSERT_TRUE(op->error());
        EXPECT_EQ(op->error()->domain(), kZARDomainNetwork);
        EXPECT_EQ(op->error()->code(), ns::kURLErrorServerCertificateUntrusted);
    }
    // Refused in the handshake: not one request reached either server.
    EXPECT_EQ(service.server().log().count(), 1u);
    EXPECT_EQ(impostor.server().log().count(), 0u);
}

TEST_F(KXHttpOperationTest, CancelBeforeConnectingNeverConnects) {
    auto op = startLogin(30);
    // Cancelling right after start, before the main loop has run, leaves the server log empty and
    // records no completion.
    op->cancel();
    runMainLoopUntil([] { return false; }, 0.3);
    EXPECT_EQ(service.server().log().count(), 0u);
    EXPECT_TRUE(target->completed.empty());
}

}  // namespace
