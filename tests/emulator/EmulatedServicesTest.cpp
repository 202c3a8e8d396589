// The emulated router's local API, the emulated cloud and the envelope they
// both write, driven directly over HTTP: the rules the application's tests
// rely on them to play.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "emulator/CloudRouterService.h"
#include "emulator/EmulatedRouterModel.h"
#include "emulator/EmulatorState.h"
#include "emulator/EnvelopeWriter.h"
#include "emulator/RouterChannelCrypto.h"
#include "emulator/RouterLocalService.h"
#include "emulator/TestPKI.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/PercentEscaping.h"

namespace {

using emulator::APIResult;
using emulator::CallFault;
using emulator::EnvelopeWriter;
using emulator::RouterChannelCrypto;

// The session key wrapped as the phone wraps it: RSA PKCS#1 v1.5 under the
// public half of the router's key pair.
std::string wrapForRouter(const std::string& sessionKey) {
    // Loading the private key file is enough to wrap: RSA encryption uses only the key's public
    // components. Any failure along the way returns an empty string, and the router is then sent
    // an empty wrapped key.
    const std::string path = emulator::TestPKI::directory() + "/../keys/router_private_key.pem";
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return {};
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr), EVP_PKEY_free);
    std::fclose(file);
    if (!key) return {};
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    std::string out(static_cast<std::size_t>(EVP_PKEY_get_size(key.get())), '\0');
    std::size_t length = out.size();
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                         reinterpret_cast<const unsigned char*>(sessionKey.data()), sessionKey.size()) != 1)
        return {};
    out.resize(length);
    return out;
}

// Percent-escapes text for a form body, so that base64 output and tickets such as "QT+alice&1" are
// not split or altered when the form is decoded. An empty string stands in when escaping fails.
std::string escaped(const std::string& text) { return ns::str::addingPercentEscapes(text, {}, "+/=&").value_or(""); }

ns::Value parseJSON(const std::string& text) { return ns::JSONSerialization::JSONObjectWithData(ns::Data::fromString(text)); }

class EmulatedServicesTest : public ::testing::Test {
protected:
    // Only R1 starts with a ticket, "TK-1", so tests can make ticketed calls without logging in.
    // Alice holds R1 and R2 and bob holds R3; the cloud rows rely on these pairings. Both services
    // start only after the shared state is filled, and a failed start aborts the test.
    void SetUp() override {
        auto r1 = emulator::EmulatedRouterModel::makeRouter("R1", "AA:BB:CC:00:00:01");
        r1.tickets.insert("TK-1");
        state->addRouter(r1);
        state->addRouter(emulator::EmulatedRouterModel::makeRouter("R2", "AA:BB:CC:00:00:02"));
        state->addRouter(emulator::EmulatedRouterModel::makeRouter("R3", "AA:BB:CC:00:00:03"));
        state->signIn("alice", "QT+alice&1");
        state->bindRouter("alice", "R1");
        state->bindRouter("alice", "R2");
        state->signIn("bob", "QT-bob");
        state->bindRouter("bob", "R3");
        ASSERT_TRUE(local.start());
        ASSERT_TRUE(cloud.start());
    }

    // One call on the router's local API; the decrypted envelope.
    ns::Value localCall(const ns::Dictionary& params) {
        // The key is exactly 16 bytes, an AES-128 key. The reply is decrypted below with the same
        // key, because the router seals its answer under the session key it unwrapped from the
        // request.
        const std::string key = "k3y-0f-16-bytes!";
        const auto json = ns::JSONSerialization::dataWithJSONObject(ns::Value(params));
        const auto cipher = RouterChannelCrypto::aesEncrypt(json->toString(), key);
        // The body has two form fields. `data` is the base64 of the AES-encrypted JSON command,
        // and `key` is the base64 of the RSA-wrapped session key. Both are escaped, because base64
        // can contain "+", "/" and "=".
        const std::string body = "data=" + escaped(RouterChannelCrypto::base64Encode(*cipher)) +
                                 "&key=" + escaped(RouterChannelCrypto::base64Encode(wrapForRouter(key)));
        httplib::Client client("127.0.0.1", local.server().port());
        auto reply = client.Post("/home1/", body, "application/x-www-form-urlencoded");
        // If there is no connection, or the reply does not base64-decode and decrypt, the result
        // is an empty Value instead of an envelope.
        if (!reply) return {};
        const auto sealed = RouterChannelCrypto::base64Decode(reply->body);
        const auto plain = sealed ? RouterChannelCrypto::aesDecrypt(*sealed, key) : std::nullopt;
        return plain ? parseJSON(*plain) : ns::Value();
    }
    ns::Value login(const std::string& password) {
        return localCall(ns::Dictionary{{"cmd", "login.login"}, {"admpwd", password}});
    }

    // One call on the cloud: the form pairs are escaped once, as the phone sends them.
    ns::Value cloudCall(const std::string& path, const std::vector<std::pair<std::string, std::string>>& form) {
        // Each pair ends with "&", including the last, so an empty form sends an empty body.
        std::string body;
        for (const auto& [name, value] : form) body += escaped(name) + "=" + escaped(value) + "&";
        httplib::SSLClient client("127.0.0.1", cloud.server().port());
        // The cloud is reached over TLS, with its certificate checked against the test root CA,
        // the same way the version check in the demo tests reaches it.
        client.set_ca_cert_path(emulator::TestPKI::path("root-ca", "pem").c_str());
        client.enable_server_certificate_verification(true);
        auto reply = client.Post(path, body, "application/x-www-form-urlencoded");
        return reply ? parseJSON(reply->body) : ns::Value();
    }

    // `state` must stay declared before `local` and `cloud`. Members are initialized in
    // declaration order, so both services receive the shared state that already exists, and every
    // test sees one world through both roads.
    emulator::EmulatorStatePtr state = emulator::EmulatorState::create();
    emulator::RouterLocalService local{state};
    emulator::CloudRouterService cloud{state};
};

TEST_F(EmulatedServicesTest, LoginCountsWrongPasswordsLocksAtFiveAndIssuesWorkingTickets) {
    // A good password issues a ticket that the other calls accept.
    const ns::Value first = login("admin1234");
    ASSERT_EQ(first["errcode"].intValue(), 0) << first.description();
    const std::string ticket = first["vdata"]["ticket"].stringValue();
    EXPECT_FALSE(ticket.empty());
    EXPECT_EQ(first["vdata"]["router_id"], ns::Value("R1"));
    EXPECT_EQ(localCall({{"cmd", "device.getDeviceList"}, {"ticket", ticket}})["errcode"].intValue(), 0);
    EXPECT_NE(login("admin1234")["vdata"]["ticket"].stringValue(), ticket);  // each login its own ticket

    // Wrong passwords carry the failed count so far; the fifth locks the
    // router, and then even the right password is refused.
    for (int failed = 1; failed <= 4; ++failed) {
        // Each wrong password increases the count that comes back in vdata. The two successful
        // logins above did not add to it, which is why the count starts at 1 here.
        const ns::Value wrong = login("nope");
        EXPECT_EQ(wrong["errcode"].intValue(), -1010);
        EXPECT_EQ(wrong["vdata"]["count"].intValue(), failed);
    }
    // The fifth failure answers -1018 instead of -1010. From then on, the right password is
    // refused too.
    EXPECT_EQ(login("nope")["errcode"].intValue(), -1018);
    EXPECT_EQ(login("admin1234")["errcode"].intValue(), -1018);
    // Tickets issued before stay valid.
    EXPECT_EQ(localCall({{"cmd", "device.getDeviceList"}, {"ticket", ticket}})["errcode"].intValue(), 0);
}

TEST_F(EmulatedServicesTest, ASuccessfulLoginClearsTheFailedCount) {
    // Four failures stop one short of the lockout. The count after the good login is 1, not 5,
    // which shows the good login reset it; otherwise this wrong password would have been the fifth
    // and would have returned -1018.
    for (int i = 0; i < 4; ++i) login("nope");
    EXPECT_EQ(login("admin1234")["errcode"].intValue(), 0);
    EXPECT_EQ(login("nope")["vdata"]["count"].intValue(), 1);
}

TEST_F(EmulatedServicesTest, OnlyTicketsTheRouterIssuedOpenItsCalls) {
    struct Row {
        ns::Dictionary params;
        int errcode;
    };
    // A missing, empty or unknown ticket all give -1021. "init.check" is the one call in these
    // rows that needs no ticket. An unknown command sent with a valid ticket gives -502.
    const Row rows[] = {
        {{{"cmd", "device.getDeviceList"}, {"ticket", "TK-1"}}, 0},
        {{{"cmd", "device.getDeviceList"}, {"ticket", "TK-forged"}}, -1021},
        {{{"cmd", "device.getDeviceList"}}, -1021},
        {{{"cmd", "wifi.getWifiBasic"}, {"ticket", ""}}, -1021},
        {{{"cmd", "init.check"}}, 0},  // asked before any login
        {{{"cmd", "no.such.call"}, {"ticket", "TK-1"}}, -502},
    };
    for (const auto& row : rows) {
        const ns::Value reply = localCall(row.params);
        EXPECT_EQ(reply["errcode"].intValue(), row.errcode) << ns::Value(row.params).description() << " -> " << reply.description();
    }
    // A body the router cannot decrypt is answered in plain text with -1.
    httplib::Client client("127.0.0.1", local.server().port());
    // "abc" and "def" cannot be unwrapped or decrypted. The reply is therefore read as JSON
    // directly, with no AES step, and carries errcode -1.
    auto garbage = client.Post("/home1/", "data=abc&key=def", "application/x-www-form-urlencoded");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(parseJSON(garbage->body)["errcode"].intValue(), -1);
}

TEST_F(EmulatedServicesTest, BindingNeedsTheRoutersCredentialsAndASignedInAccount) {
    struct Row {
        ns::Dictionary params;
        int errcode;
    };
    // The third row pairs a valid ticket with an unknown account and gets -1007, not -1021. So
    // once the router's credentials pass, the account is checked separately. Either a ticket or
    // the right admin password satisfies the credentials check.
    const Row rows[] = {
        {{{"cmd", "device.bind"}, {"qt", "QT-bob"}}, -1021},                                  // neither ticket nor password
        {{{"cmd", "device.bind"}, {"qt", "QT-bob"}, {"admpwd", "nope"}}, -1021},
        {{{"cmd", "device.bind"}, {"qt", "QT-nobody"}, {"ticket", "TK-1"}}, -1007},          // no such account
        {{{"cmd", "device.bind"}, {"qt", "QT-bob"}, {"admpwd", "admin1234"}}, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(localCall(row.params)["errcode"].intValue(), row.errcode) << ns::Value(row.params).description();
    // The successful bind adds R1 to bob's list, even though alice bound R1 in SetUp.
    const auto bobs = state->routerIdsOfAccount("bob");
    EXPECT_NE(std::find(bobs.begin(), bobs.end(), "R1"), bobs.end());
}

TEST_F(EmulatedServicesTest, TheCloudChecksTheAccountTicketThenTheRouter) {
    // Taking R2 offline is what produces the -1101 row for a router that exists and belongs to
    // alice.
    state->withRouter("R2", [](emulator::EmulatedRouter& r) { r.online = false; });
    struct Row {
        const char* path;
        std::vector<std::pair<std::string, std::string>> form;
        int errcode;
    };
    // Checks run in this order. A missing or stale account ticket gives -1007. A missing or
    // unknown router_id gives -1100. An offline router gives -1101. A router bound to another
    // account gives -1102. The last four rows are calls that need no router, and the first two of
    // them need no account either.
    const Row rows[] = {
        // "+" and "&" inside the ticket arrive intact: the form is decoded once.
        {"/device/getDeviceList", {{"qt", "QT+alice&1"}, {"router_id", "R1"}}, 0},
        {"/device/getDeviceList", {{"qt", "QT-stale"}, {"router_id", "R1"}}, -1007},
        {"/device/getDeviceList", {{"router_id", "R1"}}, -1007},
        {"/device/getDeviceList", {{"qt", "QT+alice&1"}}, -1100},
        {"/device/getDeviceList", {{"qt", "QT+alice&1"}, {"router_id", "R9"}}, -1100},
        {"/device/getDeviceList", {{"qt", "QT+alice&1"}, {"router_id", "R2"}}, -1101},
        {"/device/getDeviceList", {{"qt", "QT+alice&1"}, {"router_id", "R3"}}, -1102},  // bob's router
        {"/device/getDeviceList", {{"qt", "QT-bob"}, {"router_id", "R3"}}, 0},
        // The calls the phone makes with no account or no router.
        {"/system/getLatestApp", {}, 0},
        {"/device/registerApnsToken", {{"token", "abc"}}, 0},
        {"/router/getRouterList", {{"qt", "QT+alice&1"}}, 0},
        {"/router/getRouterList", {{"qt", "QT-stale"}}, -1007},
    };
    for (const auto& row : rows) {
        const ns::Value reply = cloudCall(row.path, row.form);
        EXPECT_EQ(reply["errcode"].intValue(), row.errcode) << row.path << " " << reply.description();
    }
    const ns::Value list = cloudCall("/router/getRouterList", {{"qt", "QT+alice&1"}})["vdata"]["list"];
    // Alice's list holds R1 and R2 in the order they were bound in SetUp. The second entry is R2,
    // taken offline above, so it reports is_online 0.
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list[0]["router_id"], ns::Value("R1"));
    EXPECT_EQ(list[1]["is_online"].intValue(), 0);
    // A call fault answers its code in place of the router's.
    cloud.setCallFault("device.getDeviceList", CallFault::error(-1101, std::string("gone")));
    const ns::Value faulted = cloudCall("/device/getDeviceList", {{"qt", "QT-bob"}, {"router_id", "R3"}});
    EXPECT_EQ(faulted["errcode"].intValue(), -1101);
    EXPECT_EQ(faulted["errdesc"], ns::Value("gone"));
}

// A test waits for a call to arrive and then sets the fault for the next;
// the call that arrived keeps the fault it came under, however late its
// handler runs (here: held before it, by the path's own fault).
TEST_F(EmulatedServicesTest, ACallKeepsTheFaultItArrivedUnderOnBothRoads) {
    struct Road {
        const char* name;
        emulator::HttpServer& server;
        std::string path;
        std::function<void(const CallFault&)> setCallFault;
        std::function<ns::Value()> call;
    };
    Road roads[] = {
        {"local", local.server(), "/home1/", [&](const CallFault& f) { local.setCallFault("device.getDeviceList", f); },
         [&] { return localCall(ns::Dictionary{{"cmd", "device.getDeviceList"}, {"ticket", "TK-1"}}); }},
        {"cloud", cloud.server(), "/device/getDeviceList",
         [&](const CallFault& f) { cloud.setCallFault("device.getDeviceList", f); },
         [&] { return cloudCall("/device/getDeviceList", {{"qt", "QT+alice&1"}, {"router_id", "R1"}}); }},
    };
    for (auto& road : roads) {
        SCOPED_TRACE(road.name);
        // This HTTP-level fault on the path blocks each request before its handler runs, until
        // `release` is called.
        auto beforeItsHandler = std::make_shared<emulator::AnswerHold>();
        road.server.setFault(road.path, emulator::Fault::heldBy(beforeItsHandler));
        // The caller's request will be the next log entry, so the wait below ends once it has
        // arrived and is held.
        const std::size_t arrived = road.server.log().count() + 1;
        ns::Value first;
        // The first call runs on its own thread because it blocks in the hold. `first` is written
        // there and read only after `join`.
        std::thread caller([&] { first = road.call(); });
        const bool logged = road.server.log().waitUntil([&](const auto& entries) { return entries.size() >= arrived; }, 10);
        // The call fault is set only after the first call was logged. The hold fault is then
        // cleared, so the second call goes straight through and shows the new fault in effect.
        road.setCallFault(CallFault::error(-1101, std::string("later")));
        road.server.clearFault(road.path);
        EXPECT_EQ(road.call()["errcode"].intValue(), -1101) << "the calls that arrive from then on";
        // The first handler runs only now, after the fault was set, and it must still answer 0
        // under the fault it arrived with.
        beforeItsHandler->release();
        caller.join();
        // `logged` is checked only after `join`. A failing ASSERT returns from the test, and a
        // std::thread that is still joinable would terminate the program when destroyed.
        ASSERT_TRUE(logged);
        EXPECT_EQ(first["errcode"].intValue(), 0) << first.description();
    }
}

TEST(EnvelopeWriterTest, WritesTheEnvelopeAndAppliesCodeFaults) {
    const APIResult ok{0, "", ns::Value::dictionary({{"a", 1}})};
    struct Row {
        const char* name;
        APIResult result;
        std::optional<CallFault> fault;
        std::string expected;
    };
    // A fault code replaces errcode. Its text replaces errdesc, and a fault with no text drops
    // errdesc entirely. A -1010 fault puts a count of 3 in vdata. A result with no vdata writes no
    // vdata key. A fault with only a body kind leaves the envelope as the result wrote it.
    const Row rows[] = {
        {"success", ok, std::nullopt, R"({"errcode":0,"errdesc":"","vdata":{"a":1}})"},
        {"no vdata", APIResult{-1021, "no ticket", {}}, std::nullopt, R"({"errcode":-1021,"errdesc":"no ticket"})"},
        {"code without text", ok, CallFault::error(-1102), R"({"errcode":-1102,"vdata":{"a":1}})"},
        {"code with text", ok, CallFault::error(7, std::string("odd")), R"({"errcode":7,"errdesc":"odd","vdata":{"a":1}})"},
        {"wrong password", ok, CallFault::error(-1010), R"({"errcode":-1010,"vdata":{"count":3}})"},
        {"body fault only", ok, CallFault::withBody(CallFault::Body::PlainJSON), R"({"errcode":0,"errdesc":"","vdata":{"a":1}})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both sides are parsed before comparing, so the order of keys in the written JSON does
        // not matter.
        EXPECT_EQ(parseJSON(EnvelopeWriter::envelope(row.result, row.fault ? &*row.fault : nullptr)), parseJSON(row.expected));
    }
    // Just over the reply limit, and still a readable envelope.
    const std::string big = EnvelopeWriter::oversized(ok);
    // The limit is 102400 bytes (100 KiB). The oversized envelope exceeds it by fewer than 100
    // bytes and still parses to the original vdata.
    EXPECT_GT(big.size(), 102400u);
    EXPECT_LT(big.size(), 102400u + 100);
    EXPECT_EQ(parseJSON(big)["vdata"]["a"].intValue(), 1);
    EXPECT_NE(EnvelopeWriter::blockPage().find("不能上网"), std::string::npos);
}

}  // namespace
