/*
 * Polls a router for speed samples and passes the shared status poller's totals to one delegate.
 * startLisener stores the router and account, listens for speed answers, sends the first request
 * and starts the facade's status poller with this object as its delegate. Each answer goes to the
 * delegate and then schedules the next request kSpeedDelay seconds later under one perform name.
 * endLisener cancels that name and either keeps or ends the shared status poller.
 */
#include "management/pollers/TAVORouterGetSpeedListener.h"

#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Perform.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/records/TAVORouterStaticInfo.h"
#include "protocol/requests/catalogue/TAVORouterGetSpeedRequest.h"

namespace {
constexpr const char* kSpeedRequestName = "reqRouterSpeed";
}

std::shared_ptr<TAVORouterGetSpeedListener> TAVORouterGetSpeedListener::create() {
    return std::shared_ptr<TAVORouterGetSpeedListener>(new TAVORouterGetSpeedListener());
}

TAVORouterGetSpeedListener::~TAVORouterGetSpeedListener() {
    // A pending request keeps the poller alive, so none is left here; the
    // shared status poller still runs for a new delegate or the facade.
    ns::NotificationCenter::defaultCenter()->removeObserver(this);
}

void TAVORouterGetSpeedListener::startLisener(const TAVORouterModelPtr& router, const TAVOAccountModelPtr& account,
                                              const std::shared_ptr<TAVORouterGetSpeedListenerDelegate>& d) {
    router_ = router;
    account_ = account;
    delegate = d;
    auto self = shared_from_this();
    // Cancelling first means a restart leaves at most one delayed request pending.
    ns::cancelPreviousPerformRequests(self, kSpeedRequestName);
    TAVORequestAnswers::listen<TAVORouterGetSpeedRequest>(
        self,
        [this](const ns::Value& result, const ns::Dictionary& userInfo) {
            // Only answers that speedRequest_ takes from the userInfo reach answered; the rest are
            // dropped.
            if (speedRequest_.takes(userInfo)) answered(true, result, nullptr);
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            if (speedRequest_.takes(userInfo)) answered(false, {}, error);
        });
    reqRouterSpeed();
    startStatusLisener();
}

void TAVORouterGetSpeedListener::endLisener(bool keepStatusPoller) {
    ns::cancelPreviousPerformRequests(shared_from_this(), kSpeedRequestName);
    speedRequest_.forget();
    ns::NotificationCenter::defaultCenter()->removeObserver(this);
    // With keepStatusPoller the delegate stays set and the shared status poller keeps reporting
    // through this object.
    if (keepStatusPoller) return;
    delegate.reset();
    if (auto status = TAVOAccountManager::shareInstance()->statusLisener()) {
        // The delegate is cleared before ending so the shared poller cannot call back into this
        // object.
        status->delegate.reset();
        status->endLisener();
    }
}

std::int32_t TAVORouterGetSpeedListener::reqRouterSpeed() {
    ns::Dictionary param;
    const std::string qt = account_ ? account_->qt() : std::string();
    // Router, router_id and qt are added only when both an id and a qt exist; otherwise only the
    // fixed fields go out.
    if (router_ && !router_->router_id.empty() && !qt.empty()) {
        param.set("router", ns::Value(router_));
        param.set("router_id", router_->router_id);
        param.set("qt", qt);
    }
    param.set("interval", "30");
    param.set("count", "10");
    param.set("type", "0");
    auto provider = TAVOAccountManager::shareInstance()->dataProvider(TAVODataProviderId::Device);
    // With no device provider nothing is sent and 0 is returned, and since only an answer
    // schedules the next request, polling stops here.
    if (!provider) return 0;
    const std::int32_t token = provider->reqData(TAVORequestNumber::RouterGetSpeed, ns::Value(param));
    speedRequest_.sent(*provider);
    return token;
}

void TAVORouterGetSpeedListener::answered(bool ok, const ns::Value& object, const TAVOErrorPtr& error) {
    // Keeps the poller alive while the delegate runs, as the delegate may drop its last reference.
    auto keepAlive = shared_from_this();
    if (auto d = delegate.lock()) {
        if (ok)
            d->lisenerSpeed(*this, object.asArray());
        else
            d->lisenerError(*this, error);
    }
    // The next request is scheduled after a failure as well as after a success.
    scheduleNext();
}

void TAVORouterGetSpeedListener::scheduleNext() {
    auto self = shared_from_this();
    ns::cancelPreviousPerformRequests(self, kSpeedRequestName);
    std::weak_ptr<TAVORouterGetSpeedListener> weak = this->self<TAVORouterGetSpeedListener>();
    // The block holds only a weak pointer, so it sends nothing once the poller is gone.
    ns::performAfterDelay(self, kSpeedRequestName, kSpeedDelay, [weak] {
        if (auto s = weak.lock()) s->reqRouterSpeed();
    });
}

void TAVORouterGetSpeedListener::startStatusLisener() {
    auto facade = TAVOAccountManager::shareInstance();
    auto status = facade->statusLisener();
    if (!status) {
        status = TAVORouterStatusLisener::create();
        facade->setStatusLisener(status);
    }
    // Replaces whatever delegate the shared poller had, and restarts it with the facade's current
    // router and account rather than router_ and account_.
    status->delegate = self<TAVORouterGetSpeedListener>();
    status->startLisener(facade->currentRouter(), facade->currentAccountData());
}

void TAVORouterGetSpeedListener::lisenerRouterStatus(TAVORouterStatusLisener&, const TAVORouterStatusPtr&) {
    int down = 0, up = 0;
    auto current = TAVOAccountManager::shareInstance()->currentRouter();
    // The totals come from the facade's current router, not from the reported status; any missing
    // link leaves both at 0.
    if (current && current->status && current->status->staticInfo) {
        down = ns::Value(current->status->staticInfo->all_downspeed).intValue();
        up = ns::Value(current->status->staticInfo->all_upspeed).intValue();
    }
    if (auto d = delegate.lock()) d->lisenerDownSpeedUpSpeed(*this, down, up);
}

void TAVORouterGetSpeedListener::lisenerError(TAVORouterStatusLisener&, const TAVOErrorPtr& error) {
    // Errors of the status poller reach this object's delegate, with this speed poller as the
    // source.
    if (auto d = delegate.lock()) d->lisenerError(*this, error);
}
