/*
 * Runs the router status cycle. Each reqRouterStatus marks the awaited kinds not ready, turns
 * their observers on and sends the queries. Each answer stores its value or error and marks its
 * kind ready, and checkCompletion reports once all four kinds are ready. While infinitReq_ is set
 * it then schedules the next cycle kCycleDelay seconds later. endLisener turns every observer off,
 * forgets the sent requests and cancels the pending cycle.
 */
#include "management/pollers/TAVORouterStatusLisener.h"

#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Perform.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVOQueryAdminPwdSafetyRequest.h"
#include "protocol/requests/catalogue/TAVORouterGetProtectElapseRequest.h"
#include "protocol/requests/catalogue/TAVORouterQueryStatusRequest.h"
#include "protocol/requests/catalogue/TAVOWIFIWifiPwdStengthRequest.h"

namespace {

constexpr const char* kCycleName = "reqRouterStatus";

// The request whose answers each kind waits for.
const std::string& requestClass(int kind) {
    // The order must match Kind (Status, WiFiStrength, AdminSafety, ProtectElapse), and kind must
    // be below KindCount.
    static const std::string names[] = {TAVORequestCatalogue::classNameOf<TAVORouterQueryStatusRequest>(),
                                        TAVORequestCatalogue::classNameOf<TAVOWIFIWifiPwdStengthRequest>(),
                                        TAVORequestCatalogue::classNameOf<TAVOQueryAdminPwdSafetyRequest>(),
                                        TAVORequestCatalogue::classNameOf<TAVORouterGetProtectElapseRequest>()};
    return names[kind];
}

}  // namespace

std::shared_ptr<TAVORouterStatusLisener> TAVORouterStatusLisener::create() {
    return std::shared_ptr<TAVORouterStatusLisener>(new TAVORouterStatusLisener());
}

TAVORouterStatusLisener::~TAVORouterStatusLisener() {
    // A pending cycle keeps the listener alive, so none is left here.
    ns::NotificationCenter::defaultCenter()->removeObserver(this);
}

void TAVORouterStatusLisener::startLisener(const TAVORouterModelPtr& router, const TAVOAccountModelPtr& account) {
    router_ = router;
    account_ = account;
    infinitReq_ = true;
    // Cancels a pending cycle so a restart does not run two cycles side by side.
    ns::cancelPreviousPerformRequests(shared_from_this(), kCycleName);
    reqRouterStatus();
}

void TAVORouterStatusLisener::endLisener() {
    for (int kind = 0; kind < KindCount; ++kind) {
        setObserving(static_cast<Kind>(kind), false);
        sent_[kind].forget();
    }
    // Clearing infinitReq_ stops checkCompletion from scheduling another cycle, also when the
    // delegate ends the listener during its report.
    infinitReq_ = false;
    ns::cancelPreviousPerformRequests(shared_from_this(), kCycleName);
    ns::NotificationCenter::defaultCenter()->removeObserver(this);
}

void TAVORouterStatusLisener::setObserving(Kind kind, bool observe) {
    // A call with the current state does nothing, so the status observer is registered once
    // however many cycles run.
    if (observing_[kind] == observe) return;
    observing_[kind] = observe;
    if (!observe) {
        TAVORequestAnswers::stopListening(requestClass(kind), this);
        return;
    }
    TAVORequestAnswers::listen(
        requestClass(kind), shared_from_this(),
        [this, kind](const ns::Value& result, const ns::Dictionary& userInfo) {
            // The result of takes is ignored here: any success answer of this kind counts.
            sent_[kind].takes(userInfo);
            answered(kind, true, result, nullptr);
        },
        [this, kind](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            const bool own = sent_[kind].takes(userInfo);
            // A cancellation of another sender's request is ignored; any other failure, or a
            // cancellation of this listener's own request, ends the kind as an error.
            if (!own && TAVORequestAnswers::isCancellation(error)) return;
            answered(kind, false, {}, error);
        });
}

void TAVORouterStatusLisener::reqRouterStatus() {
    isRequesting_ = true;
    // Every kind starts not ready; without wantsPasswordStrength the three extra kinds are marked
    // ready at the end, so only the status answer is awaited.
    for (bool& ready : ready_) ready = false;
    setObserving(Status, true);

    ns::Dictionary param;
    const std::string qt = account_ ? account_->qt() : std::string();
    if (router_ && !router_->router_id.empty() && !qt.empty()) {
        param.set("router", ns::Value(router_));
        param.set("router_id", router_->router_id);
        param.set("qt", qt);
    }
    for (const char* key : {"profile", "wifi_2gconfig", "wifi_5gconfig", "lan_status", "dynamic_info",
                            "station_info", "safe_switch", "internet_status"})
        param.set(key, "1");
    for (const char* key : {"lan_config", "wan_config", "wan_status"}) param.set(key, "0");
    auto facade = TAVOAccountManager::shareInstance();
    // Without a provider no status query goes out, and the cycle completes only if another
    // sender's status answer is heard.
    auto provider = facade->dataProvider(TAVODataProviderId::Device);
    // Answers are heard by name; a refusal arrives as a failure answer.
    if (provider) {
        (void)provider->reqData(TAVORequestNumber::RouterQueryStatus, ns::Value(param));
        sent_[Status].sent(*provider);
    }

    if (wantsPasswordStrength) {
        // An error left from an earlier cycle is dropped before the extra queries go out.
        error_.reset();
        setObserving(WiFiStrength, true);
        setObserving(AdminSafety, true);
        setObserving(ProtectElapse, true);
        (void)facade->queryWIFIPwdStrength();
        if (provider) sent_[WiFiStrength].sent(*provider);
        (void)facade->getAdminPwdSafety();
        if (provider) sent_[AdminSafety].sent(*provider);
        (void)facade->getProtectElapse();
        if (provider) sent_[ProtectElapse].sent(*provider);
    } else {
        ready_[WiFiStrength] = ready_[AdminSafety] = ready_[ProtectElapse] = true;
    }
}

void TAVORouterStatusLisener::answered(Kind kind, bool ok, const ns::Value& object, const TAVOErrorPtr& error) {
    if (kind == Status) {
        // Status answers are ignored until a cycle has been requested.
        if (!isRequesting_) return;
        if (ok) {
            status_ = object.as<TAVORouterStatus>();
            if (router_) router_->status = status_;
        } else {
            error_ = error;
        }
        setReady(Status);
        return;
    }
    // Each extra kind stops listening after its first answer, so only one answer of that kind is
    // taken per cycle.
    setObserving(kind, false);
    if (ok) {
        const int value = object.intValue();
        if (kind == WiFiStrength) wifiPasswordStrength_ = value;
        if (kind == AdminSafety) adminPasswordSafety_ = value;
        if (kind == ProtectElapse) protectElapse_ = value;
    } else {
        error_ = error;
    }
    setReady(kind);
}

void TAVORouterStatusLisener::setReady(Kind kind) {
    ready_[kind] = true;
    checkCompletion();
}

void TAVORouterStatusLisener::checkCompletion() {
    // With wantsPasswordStrength set, all four answers must arrive; if three succeed and the admin
    // safety query fails, error_ holds that failure and the delegate gets lisenerError instead of
    // the status.
    for (bool ready : ready_)
        if (!ready) return;
    auto keepAlive = shared_from_this();  // the delegate may end and drop us
    if (error_) {
        // error_ is emptied before the call so the next cycle starts without it, while status_
        // keeps the last good status.
        TAVOErrorPtr error = std::move(error_);
        error_.reset();
        if (auto d = delegate.lock()) d->lisenerError(*this, error);
    } else if (auto d = delegate.lock()) {
        d->lisenerRouterStatus(*this, status_);
    }
    if (!infinitReq_) return;
    ns::cancelPreviousPerformRequests(keepAlive, kCycleName);
    std::weak_ptr<TAVORouterStatusLisener> weak = std::static_pointer_cast<TAVORouterStatusLisener>(keepAlive);
    // The block holds only a weak pointer and does nothing once the listener is gone.
    ns::performAfterDelay(keepAlive, kCycleName, kCycleDelay, [weak] {
        if (auto self = weak.lock()) self->reqRouterStatus();
    });
}
