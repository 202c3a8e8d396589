// A local-channel device-list request (request 21) whose decrypted reply is
// just under the 102400-byte limit, through the whole stack (provider,
// session key, AES + RSA, URL connection, decryption, envelope, device
// records, notification on the main loop), against the bare HTTP round trip
// of the same bytes (plain libcurl posting the same body and receiving a
// reply of the same length) in the same run. Prints "ratio:" lines.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/AllocatorSettings.h"
#include "tests/support/FakeAccountFacade.h"
#include "core/crypto/CipherKey.h"
#include "core/crypto/DataCommonCryptor.h"
#include "core/crypto/StringAddition.h"
#include "core/records/TAVORouterModel.h"
#include "core/services/TAVOAccountFacade.h"
#include "emulator/EmulatedRouterAPI.h"
#include "emulator/EmulatedRouterModel.h"
#include "emulator/EnvelopeWriter.h"
#include "emulator/RouterChannelCrypto.h"
#include "emulator/HttpServer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/Utf16.h"
#include "net/json/TinyJson.h"
#include "platform/net/URLConnection.h"
#include "protocol/TAVODataProviderFactory.h"
#include "protocol/requests/TAVORequestCatalogue.h"
#include "protocol/records/TAVORouterJoiningDevicesList.h"

namespace {

// Set as the fake router model's ticket; the request-body stage writes the same literal into its
// JSON.
constexpr const char* kTicket = "TK-bench";

// Built once by bench() and shared by every benchmark: the emulator state, its loopback server,
// the prepared reply and the sizes printed at the end.
struct Bench {
    emulator::EmulatorStatePtr state = emulator::EmulatorState::create();
    std::unique_ptr<emulator::HttpServer> server;
    // Incremented by the /home1/ handler for each request it answers.
    std::atomic<int> calls{0};
    std::string envelope;     // the decrypted reply
    std::string bareReply;    // same length as the real encrypted reply
    std::string bareRequest;  // a real request body
    std::size_t envelopeBytes = 0;
    // The device count that the envelope was sized for; main requires the warm-up full request to
    // deliver exactly this many.
    int devices = 0;
    std::string bareURL;
    std::string bareSealedURL;
};

// The emulated router's answer to a request: the session key unwrapped from
// the request's form, and the prepared envelope sealed with it.
std::string answerAsRouter(const std::string& body, const std::string& envelope) {
    // If the form has several "key" fields the last one wins; if it has none, key stays empty.
    std::string key;
    for (const auto& [name, value] : emulator::RouterChannelCrypto::decodeForm(body))
        if (name == "key") key = value;
    // Each step is optional and skipped once an earlier one fails, so undecodable base64, an
    // unwrappable key or a failed encryption all end in an empty reply body rather than an error.
    auto wrapped = emulator::RouterChannelCrypto::base64Decode(key);
    auto session = wrapped ? emulator::RouterChannelCrypto::unwrapSessionKey(*wrapped) : std::nullopt;
    auto sealed = session ? emulator::RouterChannelCrypto::aesEncrypt(envelope, *session) : std::nullopt;
    return sealed ? emulator::RouterChannelCrypto::base64Encode(*sealed) : std::string();
}

Bench& bench() {
    // Function-local statics are initialised once, on the first call, so the setup lambda below
    // runs exactly once however many benchmarks call bench().
    static Bench b;
    static const bool ready = [](Bench& b) {
        // The largest device list whose envelope stays under the limit.
        int n = 100;
        // Each pass installs R1 with n + 1 devices and stops at the first count whose envelope
        // exceeds the limit, leaving n as the largest count that fit; if 412 devices gave 102300
        // bytes and 413 gave 102548, the loop breaks with n = 412.
        for (;; ++n) {
            b.state->addRouter(emulator::EmulatedRouterModel::makeRouter("R1", "AA:BB:CC:00:00:01", n + 1));
            auto next = emulator::EnvelopeWriter::envelope(emulator::EmulatedRouterAPI::call(*b.state, "R1", "device.getDeviceList", {}), nullptr);
            if (next.size() > 102400) break;
        }
        // The last pass of the search installed n + 1 devices, so R1 is added again with n.
        auto router = emulator::EmulatedRouterModel::makeRouter("R1", "AA:BB:CC:00:00:01", n);
        b.state->addRouter(router);
        b.devices = n;
        const std::string envelope =
            emulator::EnvelopeWriter::envelope(emulator::EmulatedRouterAPI::call(*b.state, "R1", "device.getDeviceList", {}), nullptr);
        b.envelopeBytes = envelope.size();
        b.envelope = envelope;
        // Sealed with a fixed key, the same literal as kStageKey, so the stage benchmarks can
        // decode and decrypt it back to the envelope.
        b.bareReply = emulator::RouterChannelCrypto::base64Encode(*emulator::RouterChannelCrypto::aesEncrypt(envelope, "0123456789abcdef"));
        // The router answers from a prepared envelope, so that its own JSON
        // writing does not count against the application: per request it
        // only unwraps the session key and encrypts the prepared bytes.
        b.server = std::make_unique<emulator::HttpServer>();
        // The envelope is captured by value, so the handler keeps its own copy; calls is captured
        // by reference into the static Bench, which lives until the program ends.
        b.server->route("POST", "/home1/", [envelope, &calls = b.calls](const emulator::LoggedRequest& request, emulator::Reply& r) {
            r.body = answerAsRouter(request.body, envelope);
            ++calls;
        });
        // Answers without reading the request, so this route measures the transport alone.
        b.server->route("POST", "/bare", [&reply = b.bareReply](const emulator::LoggedRequest&, emulator::Reply& r) {
            r.body = reply;
        });
        // The bare round trip again, with the router's own per-request work:
        // what the full stack's wait on the router costs, outside our code.
        b.server->route("POST", "/bare-sealed", [envelope](const emulator::LoggedRequest& request, emulator::Reply& r) {
            r.body = answerAsRouter(request.body, envelope);
        });
        // The server must be started before its port and URLs are read below.
        b.server->start();
        b.bareURL = b.server->url("/bare");
        b.bareSealedURL = b.server->url("/bare-sealed");
        ::setenv("KEELBOX_ROUTER_LOCAL_HOST", ("127.0.0.1:" + std::to_string(b.server->port())).c_str(), 1);
        // current and local are the same model object, marked as the local router R1 and carrying
        // kTicket.
        auto facade = std::make_shared<keelbox::test::FakeAccountFacade>();
        facade->current = facade->local = TAVORouterModel::create();
        facade->current->router_id = "R1";
        facade->current->isLocalRouter = true;
        facade->current->ticket = kTicket;
        TAVOAccountFacade::setShared(facade);
        return true;
    }(b);
    (void)ready;
    return b;
}

// One full request: returns the number of devices delivered.
std::size_t fullRequest() {
    // Fetched on the first call and reused by every later one.
    static auto provider = TAVODataProviderFactory::shareInstance()->getDataProviderById(1);
    std::size_t delivered = 0;
    bool done = false;
    auto center = ns::NotificationCenter::defaultCenter();
    // Either notification ends the wait, but only a result object that is a
    // TAVORouterJoiningDevicesList sets the count, so a failure returns 0.
    auto onResult = [&](const ns::NotificationPtr& n) {
        if (auto list = n->object().as<TAVORouterJoiningDevicesList>()) delivered = list->devicesList.count();
        done = true;
    };
    // Both observers are registered before the request is sent, so a notification posted during
    // reqData is not missed.
    ns::ScopedObserver ok(center, center->addObserverForName("router query devicelist notification_OK", {}, nullptr, onResult));
    ns::ScopedObserver ng(center, center->addObserverForName("router query devicelist notification_NG", {}, nullptr, onResult));
    (void)provider->reqData(21, ns::Value::dictionary({}));
    // The main loop runs in slices of 0.05 s; there is no overall deadline, so the wait lasts
    // until one of the two notifications arrives.
    auto loop = ns::RunLoop::main();
    while (!done) loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSince1970(ns::Clock::now() + 0.05));
    return delivered;
}

std::size_t sink(char* data, std::size_t size, std::size_t count, void* user) {
    // libcurl treats a return value other than size * count as an error and stops the transfer, so
    // the whole chunk is appended and reported.
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Posts bareRequest, which stays empty until main copies in the body logged from the warm-up full
// request; a fresh easy handle per call means a fresh connection each time.
std::size_t bareRoundTripTo(const std::string& url) {
    auto& b = bench();
    std::string received;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // CURLOPT_POSTFIELDS keeps the pointer without copying, which works because bareRequest lives
    // in the static Bench and is not changed during the transfer.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, b.bareRequest.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(b.bareRequest.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &sink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Returns only the reply's length; a failed transfer shows up as a short or zero count.
    return received.size();
}

std::size_t bareRoundTrip() { return bareRoundTripTo(bench().bareURL); }
std::size_t bareSealedRoundTrip() { return bareRoundTripTo(bench().bareSealedURL); }

// The same bytes through the platform's URL connection alone (no request
// layer): what the transport costs before our own work starts.
struct Gather : ns::URLConnectionDelegate {
    std::size_t received = 0;
    bool done = false;
    void connectionDidReceiveData(const ns::URLConnectionPtr&, const ns::Data& data) override { received += data.length(); }
    void connectionDidFinishLoading(const ns::URLConnectionPtr&) override { done = true; }
    // A failure also ends the wait, with whatever byte count had arrived.
    void connectionDidFailWithError(const ns::URLConnectionPtr&, const ns::ErrorPtr&) override { done = true; }
};

std::size_t connectionRoundTrip() {
    auto& b = bench();
    // The cache is bypassed and the timeout is 30 s; the request posts the same body and URL as
    // the curl round trip.
    ns::MutableURLRequest request(ns::URL::URLWithString(b.bareURL), ns::kURLRequestReloadIgnoringLocalCacheData, 30.0);
    request.setHTTPMethod("POST");
    request.setHTTPBody(ns::Data::fromString(b.bareRequest));
    auto delegate = std::make_shared<Gather>();
    ns::URLConnection::create(request, delegate);
    auto loop = ns::RunLoop::main();
    while (!delegate->done) loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSince1970(ns::Clock::now() + 0.05));
    return delegate->received;
}

void BM_DeviceList_FullStack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fullRequest());
}
void BM_DeviceList_BareRoundTrip(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bareRoundTrip());
}
void BM_DeviceList_URLConnectionOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(connectionRoundTrip());
}
// The stages of one reply, each alone, to show where the time goes.
constexpr const char* kStageKey = "0123456789abcdef";

void BM_Stage_Base64Decode(benchmark::State& state) {
    const std::string& text = bench().bareReply;
    for (auto _ : state) benchmark::DoNotOptimize(KXBase64DecodeToData(text));
}
void BM_Stage_AESDecrypt(benchmark::State& state) {
    // Decoded once outside the loop, so only decryption is timed; the dereference relies on
    // bareReply being valid base64, which it is by construction.
    const ns::Data cipher = *KXBase64DecodeToData(bench().bareReply);
    for (auto _ : state) benchmark::DoNotOptimize(KXDecryptedAES256DataUsingKey(cipher, CipherKey(kStageKey)));
}
void BM_Stage_Utf8Check(benchmark::State& state) {
    const std::string& text = bench().envelope;
    for (auto _ : state) benchmark::DoNotOptimize(ns::utf16::isValidUtf8(text));
}
void BM_Stage_JSONParse(benchmark::State& state) {
    const std::string& text = bench().envelope;
    for (auto _ : state) benchmark::DoNotOptimize(JSONValue(text));
}
void BM_Stage_Records(benchmark::State& state) {
    // The envelope is parsed once outside the loop, so only the building of the device records
    // from its "vdata" member is timed.
    const ns::Value vdata = JSONValue(bench().envelope)["vdata"];
    for (auto _ : state) benchmark::DoNotOptimize(TAVORouterJoiningDevicesList::initWithDictionary(vdata));
}
// The request's own making: a fresh session key, the parameters sealed with
// it, the key wrapped for the router, both encoded into the form body.
void BM_Stage_RequestBody(benchmark::State& state) {
    // Request classes must be registered before one can be created by its name.
    TAVORequestCatalogue::registerRequestClasses();
    const auto request = TAVORequestCatalogue::createRequest("TAVORouterQueryDeviceListRequest");
    const std::string json = R"({"ticket":"TK-bench","cmd":"device.getDeviceList"})";
    for (auto _ : state) benchmark::DoNotOptimize(request->encryptBody(json));
}
// What the emulated router does per request in this benchmark.
std::string stageWrappedKey() {
    // Unlike answerAsRouter, this returns the first "key" field; it reads bareRequest, so it is
    // only meaningful once main has filled that in, which happens before any benchmark runs.
    for (const auto& [name, value] : emulator::RouterChannelCrypto::decodeForm(bench().bareRequest))
        if (name == "key") return value;
    return {};
}
void BM_Stage_RouterUnwrapKey(benchmark::State& state) {
    // The wrapped key is extracted once; the loop times its base64 decoding and unwrapping.
    const std::string key = stageWrappedKey();
    for (auto _ : state)
        benchmark::DoNotOptimize(emulator::RouterChannelCrypto::unwrapSessionKey(*emulator::RouterChannelCrypto::base64Decode(key)));
}
void BM_Stage_RouterEncrypt(benchmark::State& state) {
    // bench() only returns the already built reference here, so the loop times the encryption of
    // the envelope.
    for (auto _ : state) benchmark::DoNotOptimize(emulator::RouterChannelCrypto::aesEncrypt(bench().envelope, kStageKey));
}
void BM_Stage_RouterBase64Encode(benchmark::State& state) {
    const std::string sealed = *emulator::RouterChannelCrypto::aesEncrypt(bench().envelope, kStageKey);
    for (auto _ : state) benchmark::DoNotOptimize(emulator::RouterChannelCrypto::base64Encode(sealed));
}
// Google Benchmark runs benchmarks in the order they are registered: the stages first, then the
// three round trips.
BENCHMARK(BM_Stage_RequestBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage_Base64Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage_AESDecrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage_Utf8Check)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage_JSONParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage_Records)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage_RouterUnwrapKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage_RouterEncrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage_RouterBase64Encode)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_DeviceList_URLConnectionOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeviceList_FullStack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeviceList_BareRoundTrip)->Unit(benchmark::kMicrosecond);

// Wall time on the steady clock, so time spent waiting on the server or the run loop counts.
double seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy so the caller's order is kept; for an even count it returns the upper middle value,
// index 150 of 300, and it needs at least one value.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    applyAllocatorSettings();  // as the application starts
    // Done once, before any easy handle is created.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The first call builds the device list, starts the server and installs the fake account.
    auto& b = bench();
    // A warm-up full request that also proves the chain works end to end before anything is timed.
    if (fullRequest() != static_cast<std::size_t>(b.devices)) {
        std::cerr << "the full request did not deliver the device list\n";
        return 1;
    }
    // The body the application just sent becomes bareRequest, so every bare round trip posts the
    // same bytes; log().last() is present because the warm-up request has reached the server, and
    // the log is cleared afterwards.
    b.bareRequest = b.server->log().last()->body;
    b.server->log().clear();

    // Takes the benchmark library's own flags from the command line before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Interleaved, so both see the same machine load; then a sequential run.
    std::vector<double> full, bare, bareSealed, connection;
    // Each of the 300 rounds times one request of every kind in turn.
    for (int i = 0; i < 300; ++i) {
        full.push_back(seconds([] { fullRequest(); }));
        bare.push_back(seconds([] { bareRoundTrip(); }));
        bareSealed.push_back(seconds([] { bareSealedRoundTrip(); }));
        connection.push_back(seconds([] { connectionRoundTrip(); }));
    }
    // Then 300 full requests back to back, timed as a single block.
    const int sequential = 300;
    const double total = seconds([&] {
        for (int i = 0; i < sequential; ++i) fullRequest();
    });
    std::cout << "device_list: devices " << b.devices << " envelope_bytes " << b.envelopeBytes << " reply_bytes "
              << b.bareReply.size() << " request_bytes " << b.bareRequest.size() << "\n";
    std::cout << "median_us: full_stack " << median(full) * 1e6 << " bare_round_trip " << median(bare) * 1e6
              << " own_time " << (median(full) - median(bare)) * 1e6 << "\n";
    std::cout << "median_us: url_connection_only " << median(connection) * 1e6 << " bare_round_trip_with_router_work "
              << median(bareSealed) * 1e6 << "\n";
    std::cout << "ratio: device_list_full_stack_over_url_connection_only " << median(full) / median(connection) << "\n";
    std::cout << "ratio: device_list_full_stack_over_bare_round_trip " << median(full) / median(bare) << "\n";
    std::cout << "ratio: device_list_full_stack_over_bare_round_trip_with_router_work " << median(full) / median(bareSealed)
              << " (target <= 1.75)\n";
    // Requests per second over the sequential block, for example 300 requests in 0.6 s gives 500.
    std::cout << "sequential_requests_per_s " << sequential / total << "\n";
    b.server->stop();
    return 0;
}
