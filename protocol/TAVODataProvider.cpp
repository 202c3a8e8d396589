/*
 * Runs numbered requests for provider subclasses and turns their outcomes into named notifications
 * on the main queue. reqData validates with checkParam and checkRequestStatus, then calls the
 * subclass's execReq. A request queued through addReqQueue becomes lastRequest_. Answers are
 * posted a main-queue turn later, with the request in userInfo when there is one. Requests that
 * name a router also sit in routerRequests_, so a change of current router can turn their answers
 * into cancellations.
 */
#include "protocol/TAVODataProvider.h"

#include <algorithm>

#include "core/errors/TAVOErrorSystemManager.h"
#include "core/errors/TAVORouterErrorUtility.h"
#include "core/services/TAVOAccountFacade.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "protocol/TAVODataProviderCommon.h"
#include "protocol/TAVORequestAnswers.h"

std::int32_t TAVODataProvider::reqData(TAVORequestNumber no, const ns::Value& param) {
    return reqData(TAVORequestNumberValue(no), param);
}

// lastRequest_ is cleared first, so a refused request leaves it empty, and TAVOAwaitedRequest then
// waits for the refusal, which is posted without a request.
std::int32_t TAVODataProvider::reqData(int no, const ns::Value& param) {
    std::int32_t result;
    lastRequest_.reset();
    if (!checkParam(no, param))
        result = kRefusedParam;
    else if (!checkRequestStatus(no, param))
        result = kRefusedStatus;
    else
        result = execReq(no, param);
    if (result >= 0) return result;

    auto error = result == kRefusedNoRouter
                     ? TAVOError::errorWithType(TAVOErrorTypeRouter, 100001, TAVORouterErrorUtility::getErrorMsgByErrorCode(100001))
                     : TAVORequestAnswers::refusalError(result);
    // The refusal is posted a turn later, so the caller leaves reqData and can record what it sent
    // before the answer arrives. The captured pointer keeps the provider alive until then.
    const std::string name = failedNotificationName(TAVODataProviderCommon::shareInstance()->classNameForRequest(no));
    auto self = this->self<TAVODataProvider>();
    dispatch::Queue::main()->async([self, name, error] { self->notify(name, ns::Value(error), nullptr); });
    return 0;
}

// Both checks accept everything by default, and a subclass that does not override execReq has
// every request refused as not implemented.
bool TAVODataProvider::checkParam(int, const ns::Value&) { return true; }
bool TAVODataProvider::checkRequestStatus(int, const ns::Value&) { return true; }
std::int32_t TAVODataProvider::execReq(int, const ns::Value&) { return kRefusedNotImplemented; }

// shared_from_this needs the provider to be owned by a shared_ptr, as the create factories
// arrange.
std::shared_ptr<TAVODataRequestDelegate> TAVODataProvider::delegateSelf() {
    return std::static_pointer_cast<TAVODataProvider>(shared_from_this());
}

// The request gets the provider as delegate and goes into one of the cache or remote queues by
// isCacheRequest. It also goes into routerRequests_ when it names a router. A repeated add is
// skipped.
void TAVODataProvider::addReqQueue(const TAVODataRequestPtr& request) {
    if (!request) return;
    request->setDelegate(delegateSelf());
    lastRequest_ = request;
    addReqQueue(request, request->isCacheRequest() ? cacheRequests_ : remoteRequests_);
    if (request->router()) addReqQueue(request, routerRequests_);
}

void TAVODataProvider::removeReq(const TAVODataRequestPtr& request) {
    if (!request) return;
    request->setDelegate(nullptr);
    removeReq(request, request->isCacheRequest() ? cacheRequests_ : remoteRequests_);
    removeReq(request, routerRequests_);
}

void TAVODataProvider::addReqQueue(const TAVODataRequestPtr& request, std::vector<TAVODataRequestPtr>& queue) {
    if (std::find(queue.begin(), queue.end(), request) == queue.end()) queue.push_back(request);
}

void TAVODataProvider::removeReq(const TAVODataRequestPtr& request, std::vector<TAVODataRequestPtr>& queue) {
    queue.erase(std::remove(queue.begin(), queue.end(), request), queue.end());
}

TAVODataRequestPtr TAVODataProvider::findExecReqByToken(std::int32_t token, const std::vector<TAVODataRequestPtr>& queue) {
    for (const auto& request : queue)
        if (request->token() == token) return request;
    return nullptr;
}

// The token is looked up in both the cache and remote queues. A match is detached and dropped with
// no notification.
void TAVODataProvider::cancelReqData(std::int32_t token) {
    for (auto* queue : {&cacheRequests_, &remoteRequests_}) {
        if (auto request = findExecReqByToken(token, *queue)) {
            request->setDelegate(nullptr);
            removeReq(request, *queue);
            removeReq(request, routerRequests_);
        }
    }
}

void TAVODataProvider::resetDataProvider() {
    cacheRequests_.clear();
    remoteRequests_.clear();
}

// Matches are collected before removal because removeReq erases from routerRequests_, the vector
// being walked. Their cancellations carry the request, so waiting callers take them as answers.
void TAVODataProvider::cancelReqsForFormerRouter() {
    std::vector<TAVODataRequestPtr> cancelled;
    for (const auto& request : routerRequests_)
        if (isForFormerRouter(request)) cancelled.push_back(request);
    if (cancelled.empty()) return;
    for (const auto& request : cancelled) removeReq(request);
    auto self = this->self<TAVODataProvider>();
    dispatch::Queue::main()->async([self, cancelled] {
        for (const auto& request : cancelled) self->notifyCancelled(request);
    });
}

void TAVODataProvider::notifyCancelled(const TAVODataRequestPtr& request) {
    notify(failedNotificationName(request->className()),
           ns::Value(TAVORequestAnswers::refusalError(kCancelledFormerRouter)), request);
}

std::string TAVODataProvider::successfulNotificationName(const std::string& requestClassName) {
    return TAVORequestAnswers::succeededName(requestClassName);
}

std::string TAVODataProvider::failedNotificationName(const std::string& requestClassName) {
    return TAVORequestAnswers::failedName(requestClassName);
}

// Without a request there is no userInfo. With one, param and local are added only for a non-nil
// param, and request is always set.
void TAVODataProvider::notify(const std::string& name, const ns::Value& object, const TAVODataRequestPtr& request) {
    auto center = ns::NotificationCenter::defaultCenter();
    if (!request) {
        center->postNotificationName(name, object);
        return;
    }
    ns::Dictionary userInfo;
    if (!request->param().isNil()) userInfo = ns::Dictionary{{"param", request->param()}, {"local", request->isLocal()}};
    userInfo.set("request", ns::Value(request));
    center->postNotificationName(name, object, userInfo);
}

// Returns false for a missing request, a request with no router, or no account facade. Otherwise
// it returns true when the router differs from the current one.
bool TAVODataProvider::isForFormerRouter(const TAVODataRequestPtr& request) {
    const auto& router = request ? request->router() : nullptr;
    auto facade = TAVOAccountFacade::shared();
    if (!router || !facade) return false;
    return !router->isEqualToRouter(facade->currentRouter());
}

// The request leaves the queues at once, but whether its router is still current is judged when
// the post runs. A router switch in between turns the answer into a cancellation.
void TAVODataProvider::requestSucceedWithData(const TAVODataRequestPtr& request, const ns::Value& result) {
    removeReq(request);
    auto self = this->self<TAVODataProvider>();
    dispatch::Queue::main()->async([self, request, result] {
        if (isForFormerRouter(request)) return self->notifyCancelled(request);
        self->notify(successfulNotificationName(request->className()), result, request);
    });
}

void TAVODataProvider::requestFailedWithError(const TAVODataRequestPtr& request, const ns::ErrorPtr& error) {
    removeReq(request);
    auto self = this->self<TAVODataProvider>();
    dispatch::Queue::main()->async([self, request, error] {
        if (isForFormerRouter(request)) return self->notifyCancelled(request);
        self->notify(failedNotificationName(request->className()), ns::Value(error), request);
    });
}

void TAVODataProvider::requestFailedWithTAVOError(const TAVODataRequestPtr& request, const TAVOErrorPtr& error) {
    removeReq(request);
    auto self = this->self<TAVODataProvider>();
    dispatch::Queue::main()->async([self, request, error] {
        if (isForFormerRouter(request)) return self->notifyCancelled(request);
        // The error is tagged with the request's router and given to the error manager before
        // listeners hear of it.
        if (error) error->setRequestRouter(request->router());
        TAVOErrorSystemManager::sharedManager()->handleError(error);
        self->notify(failedNotificationName(request->className()), ns::Value(error), request);
    });
}
