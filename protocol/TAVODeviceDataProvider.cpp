/*
 * Turns a numbered request into a request object addressed to one router and starts it. execReq
 * picks the router (the parameters' "router" entry, else the facade's current router) through
 * setRouter, which empties the request lists whenever the router differs from the previous one. It
 * then builds the dictionary to send, with setLocalParam adding the router's credentials, and sets
 * the channel. A request addressing a router is refused when the cloud could not find it, and is
 * otherwise tied to the router while that router is current.
 */
#include "protocol/TAVODeviceDataProvider.h"

#include "core/services/TAVOAccountFacade.h"
#include "core/crypto/AppInfoUtility.h"
#include "protocol/TAVODataProviderCommon.h"
#include "protocol/requests/TAVORequestCatalogue.h"

// Only the router-permit request is checked: it needs a non-empty "mac" string, and every other
// number passes.
bool TAVODeviceDataProvider::checkParam(int no, const ns::Value& param) {
    if (TAVORequestNumber{no} == TAVORequestNumber::RouterPermitDevice) return param["mac"].isString() && !param["mac"].asString().empty();
    return true;
}

void TAVODeviceDataProvider::setRouter(const TAVORouterModelPtr& router) {
    // A router counts as the same only when both the old and new one exist and compare equal; null
    // to null, null to a router, or a different router all reset the lists.
    const bool same = router_ && router && router_->isEqualToRouter(router);
    router_ = router;
    if (!same) resetDataProvider();
}

void TAVODeviceDataProvider::setLocalParam(ns::Dictionary& param, bool needPsw) {
    if (!router_) return;
    const std::string identifier = AppInfoUtility::uniqueueIdentifier();
    if (needPsw) {
        if (std::string psw = router_->adminPsw(); !psw.empty()) param.set("admpwd", psw);
        if (!router_->ticket.empty()) param.set("ticket", router_->ticket);
        if (!identifier.empty()) param.set("user_mac", identifier);
        return;
    }
    // Without needPsw, only a local router gets credentials, and a cloud router's parameters are
    // sent as given.
    if (!router_->isLocalRouter) return;
    if (!identifier.empty()) param.set("user_mac", identifier);
    if (!router_->ticket.empty()) param.set("ticket", router_->ticket);
}

std::int32_t TAVODeviceDataProvider::execReq(int no, const ns::Value& param) {
    // A parameter that is not a dictionary is sent as an empty one.
    ns::Dictionary d = param.isDictionary() ? param.asDictionary() : ns::Dictionary{};
    auto facade = TAVOAccountFacade::shared();
    const TAVORouterModelPtr current = facade ? facade->currentRouter() : nullptr;
    // A given router still goes through setRouter, so requests alternating between two routers
    // empty the lists on each switch.
    if (auto given = param["router"].as<TAVORouterModel>()) {
        setRouter(given);
        d.remove("router");
    } else {
        setRouter(current);
    }
    bool local = router_ && router_->isLocalRouter;
    const std::string className = TAVODataProviderCommon::shareInstance()->classNameForRequest(no);
    auto request = className.empty() ? nullptr : TAVORequestCatalogue::createRequest(className);
    // An unknown number, or a class the catalogue cannot make, returns 0 with nothing queued or
    // started.
    if (!request) return 0;

    ns::Dictionary sent;
    if (const TAVORequestNumber number{no};
        number == TAVORequestNumber::RouterBind || number == TAVORequestNumber::RouterBindToAccount) {
        // Bind requests send only the qt, if any, plus the admin credentials, and always go over
        // the local channel whatever the router's kind.
        if (const ns::Value& qt = d["qt"]; qt.isString() && !qt.asString().empty()) sent.set("qt", qt);
        setLocalParam(sent, true);
        local = true;
    } else {
        sent = std::move(d);
        setLocalParam(sent, false);
    }
    if (router_) request->setIsLocal(local);
    if (router_ && request->addressesRouter()) {
        // The cloud finds a router by the account's qt and the router's id; a
        // router known without an id would be asked for with neither.
        if (!request->isLocal() && sent["qt"].stringValue().empty() && sent["router_id"].stringValue().empty())
            return kRefusedNoRouter;
        // Its reply is about this router: it counts only while the router
        // is still the current one.
        if (router_->isEqualToRouter(current)) request->setRouter(router_);
    }
    // Queued before it starts; the returned token is what cancelReqData later matches in the
    // lists.
    addReqQueue(request);
    request->startRequest(ns::Value(std::move(sent)));
    return request->token();
}
