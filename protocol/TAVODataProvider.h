// The entry point of numbered requests: reqData(number, param) answers a
// token at once (or 0 when refused) and the outcome reaches every observer
// later, on the main queue, as the notification "<base>_OK" (object: the
// result) or "<base>_NG" (object: the TAVOError), where <base> is the
// request class's row of the notification table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "protocol/TAVORequestNumber.h"
#include "protocol/requests/TAVODataRequest.h"
#include "protocol/requests/TAVODataRequestDelegate.h"

class TAVODataProvider : public ns::Object, public TAVODataRequestDelegate {
public:
    // The refusals reqData posts as failures (type 3). kRefusedParam shares
    // its number with a facade's kTAVONothingSent, not its meaning.
    static constexpr int kRefusedParam = -99999;
    static constexpr int kRefusedStatus = -100000;
    static constexpr int kRefusedNotImplemented = -99998;
    // Refused because the request names no router the cloud could find: it
    // fails as the cloud fails a router that does not exist (100001).
    static constexpr int kRefusedNoRouter = -99997;
    // A request made for a router that stopped being the current one before
    // its reply was reported ends with this failure (type 3, the shape of a
    // refusal), so that whoever waits for it stops waiting; it never reaches
    // the error system.
    static constexpr int kCancelledFormerRouter = -99996;

    static std::shared_ptr<TAVODataProvider> create() { return std::shared_ptr<TAVODataProvider>(new TAVODataProvider()); }

    // The token is how a caller cancels the request; a caller that only
    // listens for the answer says so with (void).
    [[nodiscard]] std::int32_t reqData(int no, const ns::Value& param);
    [[nodiscard]] std::int32_t reqData(TAVORequestNumber no, const ns::Value& param);
    virtual bool checkParam(int no, const ns::Value& param);
    virtual bool checkRequestStatus(int no, const ns::Value& param);
    // A token (>= 0; 0 when no request was made) or a negative refusal code.
    virtual std::int32_t execReq(int no, const ns::Value& param);

    void addReqQueue(const TAVODataRequestPtr& request);
    void removeReq(const TAVODataRequestPtr& request);
    static void addReqQueue(const TAVODataRequestPtr& request, std::vector<TAVODataRequestPtr>& queue);
    static void removeReq(const TAVODataRequestPtr& request, std::vector<TAVODataRequestPtr>& queue);
    static TAVODataRequestPtr findExecReqByToken(std::int32_t token, const std::vector<TAVODataRequestPtr>& queue);
    // Detaches the first request with this token in each list: its outcome
    // is never reported (the transfer itself runs on).
    void cancelReqData(std::int32_t token);
    // Empties both lists; running requests keep reporting here.
    void resetDataProvider();
    // Ends every running request made for a router that is no longer the
    // current one: its reply will not be reported, and on a later turn its
    // failure notification carries kCancelledFormerRouter and the request
    // (see TAVOAwaitedRequest). Called whenever the current router changes.
    void cancelReqsForFormerRouter();

    static std::string successfulNotificationName(const std::string& requestClassName);
    static std::string failedNotificationName(const std::string& requestClassName);
    // Posts now; the user info of a request's answer carries the request
    // object under "request" (see TAVOAwaitedRequest), and, when the
    // request has parameters, {"param", "local"} as well.
    void notify(const std::string& name, const ns::Value& object, const TAVODataRequestPtr& request);
    // The request the latest reqData call made; null when it made none.
    TAVODataRequestPtr lastRequest() const { return lastRequest_.lock(); }
    // A reply to a request made for a router that is no longer the current
    // one: it is not reported, so that it neither reaches the error system
    // nor changes what the screens show of the router in use now; the
    // request ends as cancelled instead.
    static bool isForFormerRouter(const TAVODataRequestPtr& request);

    void requestSucceedWithData(const TAVODataRequestPtr& request, const ns::Value& result) override;
    void requestFailedWithError(const TAVODataRequestPtr& request, const ns::ErrorPtr& error) override;
    void requestFailedWithTAVOError(const TAVODataRequestPtr& request, const TAVOErrorPtr& error) override;

    const std::vector<TAVODataRequestPtr>& cacheRequests() const { return cacheRequests_; }
    const std::vector<TAVODataRequestPtr>& remoteRequests() const { return remoteRequests_; }

protected:
    TAVODataProvider() = default;
    // The delegate handle the provider gives its requests.
    std::shared_ptr<TAVODataRequestDelegate> delegateSelf();

private:
    // Posts, now, the failure that ends a request cancelled for its former router.
    void notifyCancelled(const TAVODataRequestPtr& request);

    std::vector<TAVODataRequestPtr> cacheRequests_;
    std::vector<TAVODataRequestPtr> remoteRequests_;
    // The running requests made for the current router, until their outcome
    // (kept apart from the lists above, which a change of the addressed
    // router empties while the requests run on).
    std::vector<TAVODataRequestPtr> routerRequests_;
    std::weak_ptr<TAVODataRequest> lastRequest_;
};

using TAVODataProviderPtr = std::shared_ptr<TAVODataProvider>;
