/*
 * Implements the facade for the signed-in account and its routers. Account calls go straight to
 * the ZAR adapter, while router state (current, local and set-aside routers) is kept here:
 * setCurrentRouter and setLocalRouter reconcile the two routers by lending the local router's
 * ticket. Each router operation builds a parameter dictionary, most often the qt/router_id base
 * plus a few keys, and sends one numbered request through the provider that dataProvider resolves.
 * Changing the current router moves the status poll, empties the health-check slot, cancels
 * requests still pending for the former router and raises a global event. Push-token clearing and
 * uploading are deferred to the main queue through weak pointers.
 */
#include "management/facade/TAVOAccountManager.h"

#include "core/app/TAVORouterPreference.h"
#include "core/app/TAVOWIFIUtility.h"
#include "core/services/TAVODeviceTokenUploading.h"
#include "management/engines/TAVOOptEngine.h"
#include "management/facade/TAVOGlobalRouterEvent.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "management/push/TAVODeviceTokenUploadEngine.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Singleton.h"
#include "protocol/TAVOAccountSRInfosDataProvider.h"
#include "protocol/TAVODataProviderFactory.h"
#include "protocol/records/TAVORouterHardwareInfo.h"

namespace {

// The account provider carries the routers-list and unbind requests; every other request in this
// file goes to the device provider.
constexpr TAVODataProviderId kAccountProvider = TAVODataProviderId::Account;
constexpr TAVODataProviderId kDeviceProvider = TAVODataProviderId::Device;

// Switch kinds of the common switch request.
constexpr int kSwitchBlockDangerousWebsites = 1;
constexpr int kSwitchAntiAccountStealer = 2;
constexpr int kSwitchAntiDNSCheats = 4;
// The values have gaps; each must match the type the router expects, and
// TAVORouterProtectCommonSWEngine's header lists the same numbers.
constexpr int kSwitchAntiWiFiBruder = 7;
constexpr int kSwitchHeartBloodProtection = 8;
constexpr int kSwitchLocalDomainNetworkProtection = 9;

// dynamic_pointer_cast yields null when the factory has no provider for the id or it is of another
// type; currentRoutersList then returns an empty list and setCurrentRoutersList does nothing.
std::shared_ptr<TAVOAccountSRInfosDataProvider> accountProvider() {
    return std::dynamic_pointer_cast<TAVOAccountSRInfosDataProvider>(
        TAVODataProviderFactory::shareInstance()->getDataProviderById(kAccountProvider));
}

// The current router takes the local router's ticket (and with it the local
// channel) when they are the same router; without a ticket it cannot be
// reached locally.
void lendTicket(const TAVORouterModelPtr& current, const TAVORouterModelPtr& local, bool copySsid) {
    // An unrelated current router keeps its own ticket and flag untouched.
    if (!current || !local || !current->isEqualToRouter(local)) return;
    // Without a local ticket only the flag is cleared; the current router's own ticket is left as
    // it was.
    if (local->ticket.empty()) {
        current->isLocalRouter = false;
        return;
    }
    current->ticket = local->ticket;
    current->isLocalRouter = true;
    // setCurrentRouter passes true and setLocalRouter false; an empty local ssid never overwrites
    // a known one.
    if (copySsid && !local->ssid.empty()) current->ssid = local->ssid;
}

// Only a cloud-reached router with an id is remembered; selectPreviousRouter reads this saved id
// to pick the router next time.
void saveOnlineRouterIfRemote(const TAVORouterModelPtr& current) {
    if (current && !current->isLocalRouter && !current->router_id.empty())
        TAVORouterPreference::shareInstance()->saveOnlineRouter(current->router_id);
}

}  // namespace

std::shared_ptr<TAVOAccountManager> TAVOAccountManager::shareInstance() {
    // The factory runs once; registering the same instance as the core's shared facade keeps both
    // names on one object.
    auto manager = ns::Singleton<TAVOAccountManager>::get([] {
        auto made = create();
        TAVOAccountFacade::setShared(made);
        return made;
    });
    // The push token engine works for the facade; it must be listening
    // before the first routers list arrives.
    TAVODeviceTokenUploadEngine::shareInstance();
    return manager;
}

std::shared_ptr<TAVOAccountManager> TAVOAccountManager::create() {
    auto manager = std::shared_ptr<TAVOAccountManager>(new TAVOAccountManager());
    // Every account method dereferences zarAdapter_, so instances must come from create; the
    // protected constructor leaves it null.
    manager->zarAdapter_ = TAVOZARAdapter::create();
    return manager;
}

// --- Account -------------------------------------------------------------------

std::optional<std::string> TAVOAccountManager::login(const std::string& userName, const std::string& psw) {
    // The account methods return the adapter's answer unchanged and keep no state of their own.
    return zarAdapter_->login(userName, psw);
}

std::optional<std::string> TAVOAccountManager::loginWithCode(const std::string& userName, const std::string& psw,
                                                             const std::string& code, const std::string& sc) {
    return zarAdapter_->loginPswWithCodeWithSC(userName, psw, code, sc);
}

std::optional<std::string> TAVOAccountManager::autoLogin(const std::string& q, const std::string& t) {
    return zarAdapter_->autoLogin(q, t);
}

std::optional<std::string> TAVOAccountManager::regUsingEmail(const std::string& email, const std::string& psw) {
    return zarAdapter_->regUsingEmail(email, psw);
}

std::optional<std::string> TAVOAccountManager::regUsingEmailWithCode(const std::string& email, const std::string& psw,
                                                                     const std::string& code, const std::string& sc) {
    return zarAdapter_->regUsingEmailPswWithCodeWithSC(email, psw, code, sc);
}

std::optional<std::string> TAVOAccountManager::requestRegSmsCode(const std::string& phoneNumber) {
    return zarAdapter_->requestRegSmsCode(phoneNumber);
}

std::optional<std::string> TAVOAccountManager::regUsingPhoneNumber(const std::string& phoneNumber,
                                                                   const std::string& psw, const std::string& smsCode) {
    return zarAdapter_->regUsingPhoneNumber(phoneNumber, psw, smsCode);
}

void TAVOAccountManager::getZARAuthCode(double width, double height) { zarAdapter_->getZARAuthCode(width, height); }

void TAVOAccountManager::quitArdoAccount() {
    zarAdapter_->quitZAR();
    // Passing nullopt empties the provider's routers list.
    setCurrentRoutersList(std::nullopt);
    // The saved qt cookies are replaced with empty strings.
    TAVORouterPreference::shareInstance()->saveQT("", "");
    // The flag is cleared on the record itself before it is dropped, so any other holder of that
    // record sees it as no longer managed.
    if (currentRouter_) currentRouter_->isManagedByArdoAccount = false;
    setCurrentRouter(nullptr);
    // Unlike the deferred clear in setCurrentRouter, this one runs even if a router is chosen
    // before the block executes.
    dispatch::Queue::main()->async([] { TAVODeviceTokenUploadEngine::shareInstance()->clearDeviceToken(); });
}

// --- State ---------------------------------------------------------------------

std::shared_ptr<TAVOAccountModel> TAVOAccountManager::currentAccountData() { return zarAdapter_->accountData(); }

std::string TAVOAccountManager::accountQt() const {
    // With no account data the qt is empty, which every caller here treats as signed out.
    const auto& account = zarAdapter_->accountData();
    return account ? account->qt() : std::string();
}

std::vector<TAVORouterModelPtr> TAVOAccountManager::currentRoutersList() const {
    auto provider = accountProvider();
    return provider ? provider->routersList() : std::vector<TAVORouterModelPtr>{};
}

void TAVOAccountManager::setCurrentRoutersList(const std::optional<std::vector<TAVORouterModelPtr>>& list) {
    if (list) return;
    // Writing an empty list means currentRoutersList afterwards returns no routers.
    if (auto provider = accountProvider()) provider->setRoutersList({});
}

void TAVOAccountManager::setCurrentRouter(TAVORouterModelPtr router) {
    // Two routers with empty ids count as different, so the incoming record replaces the one in
    // use.
    const bool sameId = currentRouter_ && router && !currentRouter_->router_id.empty() &&
                        currentRouter_->router_id == router->router_id;
    if (sameId) {
        // A fresh record of the router in use: the record in use keeps its
        // ticket, status and password; only the network name may have changed.
        currentRouter_->ssid = router->ssid;
    } else {
        // Also taken when router is null: the current router is dropped.
        currentRouter_ = std::move(router);
        // Must follow the assignment: the new poll is started on currentRouter_.
        moveStatusPollToCurrentRouter();
        optEngine_.reset();
    }
    // Applied on both branches, so a refreshed record of the same router still takes the local
    // ticket and ssid.
    lendTicket(currentRouter_, localRouter_, true);
    saveOnlineRouterIfRemote(currentRouter_);
    if (!currentRouter_) {
        // No router left to be notified about: unless one is chosen within
        // this turn, the phone is taken off the push registration.
        auto weak = std::weak_ptr<TAVOAccountManager>(self<TAVOAccountManager>());
        // The weak pointer keeps the deferred block from holding the manager alive; the check runs
        // again when the block executes, so a router set later in the same turn cancels the clear.
        dispatch::Queue::main()->async([weak] {
            auto self = weak.lock();
            if (self && !self->currentRouter_) TAVODeviceTokenUploadEngine::shareInstance()->clearDeviceToken();
        });
    }
    // What the former router was asked will not be heard: its askers hear
    // their requests cancelled instead of waiting for ever.
    if (auto provider = dataProvider(kDeviceProvider)) provider->cancelReqsForFormerRouter();
    // Raised on every call, even when only the ssid of the same router was refreshed.
    TAVORaiseGlobalRouterEvent(TAVOGlobalEvent::CurrentRouterChanged);
}

// The shared poll belongs to the current router. A running poll moves to
// the new router at once, for whichever screen hears it (a hidden dashboard
// restarts nothing until it reappears, and the screens over it would show
// the former router's figures meanwhile); a stopped one goes with the former
// router's status.
void TAVOAccountManager::moveStatusPollToCurrentRouter() {
    // The member is emptied first; when there was no poll, none is created here.
    auto former = std::move(statusLisener_);
    if (!former) return;
    const bool running = former->isRunning();
    // The former poll is ended whether running or not, so it stops hearing the former router.
    former->endLisener();
    if (!running || !currentRouter_) return;
    statusLisener_ = TAVORouterStatusLisener::create();
    // The delegate and the password-strength wish carry over, so the listening screen keeps
    // getting answers without registering again.
    statusLisener_->delegate = former->delegate;
    statusLisener_->wantsPasswordStrength = former->wantsPasswordStrength;
    statusLisener_->startLisener(currentRouter_, currentAccountData());
}

void TAVOAccountManager::setLocalRouter(TAVORouterModelPtr router) {
    // A newly found local router supersedes the one set aside when the phone left the Wi-Fi.
    if (router) dropedLocalRouter_.reset();
    // Off the router's Wi-Fi a signed-in account still reaches it through the
    // cloud; signed out there is no other way, and routerState then reports
    // the router unusable because no local router is left.
    if (!router && currentRouter_ && currentRouter_->isEqualToRouter(localRouter_) && !accountQt().empty())
        currentRouter_->isLocalRouter = false;
    localRouter_ = std::move(router);
    // The ssid is not copied here, so the current router keeps the name it had.
    if (currentRouter_ && localRouter_ && currentRouter_->isEqualToRouter(localRouter_))
        lendTicket(currentRouter_, localRouter_, false);
    // A router now reached through the cloud is the one to come back to.
    saveOnlineRouterIfRemote(currentRouter_);
    // The list ids are captured now, so the deferred upload uses the routers list as it stood at
    // this call.
    if (localRouter_ && !localRouter_->router_id.empty()) {
        std::vector<std::string> listIds;
        for (const auto& r : currentRoutersList())
            if (r && !r->router_id.empty()) listIds.push_back(r->router_id);
        auto weak = std::weak_ptr<TAVOAccountManager>(self<TAVOAccountManager>());
        dispatch::Queue::main()->async([weak, listIds] {
            if (auto self = weak.lock()) self->uploadDeviceTokens(listIds);
        });
    }
}

void TAVOAccountManager::uploadDeviceTokens(const std::vector<std::string>& listIds) {
    // Checked again at run time: the local router may have been cleared or lost its id before the
    // block ran.
    if (!localRouter_ || localRouter_->router_id.empty()) return;
    auto uploader = TAVODeviceTokenUploading::shared();
    if (!uploader) return;
    // Local id first, then the list; duplicates are kept, e.g. local "A" with list ["A","B"]
    // uploads ["A","A","B"].
    std::vector<std::string> ids{localRouter_->router_id};
    ids.insert(ids.end(), listIds.begin(), listIds.end());
    uploader->uploadDeviceTokenWithRouter(ids);
}

void TAVOAccountManager::selectPreviousRouter(const std::vector<TAVORouterModelPtr>& routers) {
    TAVORouterModelPtr chosen;
    // The saved id must match exactly; a missing, empty or unknown id falls back to the first
    // router.
    const auto saved = TAVORouterPreference::shareInstance()->getOnlineRouter();
    if (saved && !saved->empty()) {
        for (const auto& r : routers)
            if (r && r->router_id == *saved) {
                chosen = r;
                break;
            }
    }
    // An empty list leaves chosen null, and setCurrentRouter(nullptr) then drops the current
    // router.
    if (!chosen && !routers.empty()) chosen = routers.front();
    if (chosen) {
        chosen->isManagedByArdoAccount = true;
        // A saved local record is consulted only when the phone's present BSSID matches the chosen
        // router.
        const ns::Dictionary wifi = TAVOWIFIUtility::fetchSSIDInfo();
        const std::string bssid = wifi["BSSID"].asString();
        const std::string ssid = wifi["SSID"].asString();
        if (!bssid.empty() && chosen->isEqualBSSID(bssid)) {
            const ns::Value record =
                TAVORouterPreference::shareInstance()->getLocalRouterInfoAccording({{kLocalRouterBssid, bssid}});
            if (record.isDictionary()) {
                ns::Dictionary fields;
                // Only non-empty values are copied, so initWithDictionary sees missing keys rather
                // than empty ones.
                auto take = [&](const char* key, const std::string& from) {
                    const std::string value = record[from].stringValue();
                    if (!value.empty()) fields.set(key, value);
                };
                take("mac", kLocalRouterMac);
                take("router_id", kLocalRouterRouterId);
                take("ticket", kLocalRouterTicket);
                // The ssid comes from the live Wi-Fi, not from the saved record.
                if (!ssid.empty()) fields.set("ssid", ssid);
                auto local = TAVORouterModel::initWithDictionary(ns::Value(fields));
                local->bssid = bssid;
                // The admin password is kept once for every router: a
                // record saved without one must not wipe the one kept.
                const std::string admin = record[kLocalRouterAdmin].stringValue();
                if (!admin.empty()) local->setAdminPsw(admin);
                // Done before setCurrentRouter: localRouter_ is then in place, so lendTicket gives
                // the chosen router the ticket and the local flag, and saveOnlineRouterIfRemote
                // skips saving it.
                setLocalRouter(local);
            }
        }
    }
    setCurrentRouter(chosen);
}

int TAVOAccountManager::currentRouterCriticalErrorCode() const {
    // Without a current router the answer is kRouterLostConnect (100006).
    return currentRouter_ ? currentRouter_->criticalErrorCode : kRouterLostConnect;
}

void TAVOAccountManager::setCurrentRouterCriticalErrorCode(int code) {
    if (currentRouter_) currentRouter_->criticalErrorCode = code;
}

int TAVOAccountManager::routerState() const {
    if (!currentRouter_) return kRouterLostConnect;
    // A current router is usable through the cloud when signed in or locally when a local router
    // exists; then its own critical code decides. Example: signed out with no local router gives
    // 100006 even if the router's code is 0.
    if (!accountQt().empty() || localRouter_) return currentRouterCriticalErrorCode();
    return kRouterLostConnect;
}

ns::Value TAVOAccountManager::createQtAndRouterIdDic() const {
    const std::string qt = accountQt();
    // Any missing piece yields a null Value, and base() then has no keys.
    if (qt.empty() || !currentRouter_ || currentRouter_->router_id.empty()) return {};
    return ns::Value(ns::Dictionary{{"qt", qt}, {"router_id", currentRouter_->router_id}});
}

// --- Router operations -----------------------------------------------------------

TAVODataProviderPtr TAVOAccountManager::dataProvider(int id) const {
    // A test source replaces the factory entirely; a null it returns is not retried with the
    // factory.
    if (providerSource_) return providerSource_(id);
    return TAVODataProviderFactory::shareInstance()->getDataProviderById(id);
}

std::int32_t TAVOAccountManager::send(TAVODataProviderId provider, TAVORequestNumber number,
                                      const ns::Value& param) const {
    auto p = dataProvider(provider);
    // Without a provider 0 is returned and nothing is posted here.
    if (!p) return 0;
    // Signed out with nothing of its own to say, a request has no parameters
    // at all rather than an empty set of them.
    if (param.isDictionary() && param.count() == 0) return p->reqData(number, ns::Value());
    return p->reqData(number, param);
}

ns::Dictionary TAVOAccountManager::base() const { return createQtAndRouterIdDic().asDictionary(); }

std::int32_t TAVOAccountManager::sendBase(TAVORequestNumber number,
                                          std::initializer_list<std::pair<std::string, ns::Value>> keys) const {
    ns::Dictionary param = base();
    // Keys are set after the base, so a key named qt or router_id would replace the base's value.
    for (const auto& [key, value] : keys) param.set(key, value);
    return send(kDeviceProvider, number, ns::Value(param));
}

std::int32_t TAVOAccountManager::requestRoutersList() {
    const std::string qt = accountQt();
    // kNothingSent differs from 0: nothing was sent and no failure will be posted.
    if (qt.empty()) return kNothingSent;
    // check_online is sent as the text "1".
    return send(kAccountProvider, TAVORequestNumber::RoutersList, ns::Value(ns::Dictionary{{"qt", qt}, {"check_online", "1"}}));
}

std::int32_t TAVOAccountManager::unbindRouter(const TAVORouterModelPtr& router) {
    const std::string qt = accountQt();
    ns::Value param;
    // Sent even when signed out or without a router id, with a null parameter; the provider
    // decides how that fails.
    if (!qt.empty() && router && !router->router_id.empty())
        param = ns::Value(ns::Dictionary{{"qt", qt}, {"router_id", router->router_id}});
    return send(kAccountProvider, TAVORequestNumber::RouterUnbind, param);
}

// {} is a null Value, so the request carries no parameters.
std::int32_t TAVOAccountManager::checkRouterInit() { return send(kDeviceProvider, TAVORequestNumber::RouterInitCheck, {}); }

std::int32_t TAVOAccountManager::ticketCheck(const std::string& ticket) {
    if (ticket.empty()) return kNothingSent;
    return send(kDeviceProvider, TAVORequestNumber::RouterTicketVerification, ns::Value(ns::Dictionary{{"ticket", ticket}}));
}

std::int32_t TAVOAccountManager::loginRouter() {
    ns::Value param;
    // The whole router record goes as a Value under "router", without qt.
    if (currentRouter_) param = ns::Value(ns::Dictionary{{"router", ns::Value(currentRouter_)}});
    return send(kDeviceProvider, TAVORequestNumber::RouterBind, param);
}

std::int32_t TAVOAccountManager::bindRouter() {
    ns::Value param;
    if (currentRouter_) {
        ns::Dictionary d{{"router", ns::Value(currentRouter_)}};
        const std::string qt = accountQt();
        // Unlike loginRouter, the binding request adds qt when signed in.
        if (!qt.empty()) d.set("qt", qt);
        param = ns::Value(d);
    }
    return send(kDeviceProvider, TAVORequestNumber::RouterBindToAccount, param);
}

std::int32_t TAVOAccountManager::restartRouter() { return sendBase(TAVORequestNumber::RouterRestart, {}); }

std::int32_t TAVOAccountManager::recoveryBreakdown(int task) {
    ns::Dictionary param;
    const std::string qt = accountQt();
    // Without all three, only the task is sent.
    if (currentRouter_ && !currentRouter_->router_id.empty() && !qt.empty()) {
        param.set("router", ns::Value(currentRouter_));
        param.set("qt", qt);
        // The cloud needs to know which router to repair, as on every other call.
        if (!currentRouter_->isLocalRouter) param.set("router_id", currentRouter_->router_id);
    }
    // The task is always decimal text, e.g. 3 becomes "3".
    param.set("task", std::to_string(task));
    return send(kDeviceProvider, TAVORequestNumber::RouterFixNetDiagnose, ns::Value(param));
}

std::int32_t TAVOAccountManager::queryBlacklist() { return sendBase(TAVORequestNumber::RouterQueryBlackList, {}); }
std::int32_t TAVOAccountManager::restoreFromBlacklist(const std::string& mac) { return sendBase(TAVORequestNumber::RouterPermitDevice, {{"mac", mac}}); }
// need_check is the number 1, not text.
std::int32_t TAVOAccountManager::getDeviceList() { return sendBase(TAVORequestNumber::RouterQueryDeviceList, {{"need_check", 1}}); }

std::int32_t TAVOAccountManager::checkRouterRomUpdate() {
    // The firmware version the router last reported to the status poller;
    // unknown before its first answer.
    std::string romVersion;
    // Before the poll's first answer, or with no poll, an empty rom_version is sent.
    if (statusLisener_ && statusLisener_->status() && statusLisener_->status()->hardwareInfo)
        romVersion = statusLisener_->status()->hardwareInfo->rom_version;
    return sendBase(TAVORequestNumber::RouterQueryRomUpdate, {{"rom_version", romVersion}});
}

std::int32_t TAVOAccountManager::setCommonSwitch(int sw, int type) {
    // sw and type go as numbers, while the LED and Wi-Fi switches below send sw as decimal text.
    return sendBase(TAVORequestNumber::RouterSetCommonSW, {{"sw", sw}, {"type", type}});
}
std::int32_t TAVOAccountManager::setAntiWiFiBruder(int sw) { return setCommonSwitch(sw, kSwitchAntiWiFiBruder); }
std::int32_t TAVOAccountManager::setAntiAccountStealer(int sw) { return setCommonSwitch(sw, kSwitchAntiAccountStealer); }
std::int32_t TAVOAccountManager::setBlockDangerousWebsites(int sw) {
    return setCommonSwitch(sw, kSwitchBlockDangerousWebsites);
}
std::int32_t TAVOAccountManager::setAntiDNSCheats(int sw) { return setCommonSwitch(sw, kSwitchAntiDNSCheats); }
std::int32_t TAVOAccountManager::setHeartBloodProtection(int sw) {
    return setCommonSwitch(sw, kSwitchHeartBloodProtection);
}
std::int32_t TAVOAccountManager::setLocalDomainNetworkProtection(int sw) {
    return setCommonSwitch(sw, kSwitchLocalDomainNetworkProtection);
}

std::int32_t TAVOAccountManager::requestControlLED(int sw) { return sendBase(TAVORequestNumber::RouterLedControl, {{"sw", std::to_string(sw)}}); }
std::int32_t TAVOAccountManager::requestWIFIControl(int sw) { return sendBase(TAVORequestNumber::RouterWIFIWorkControl, {{"sw", std::to_string(sw)}}); }
std::int32_t TAVOAccountManager::getWifiTimer() { return sendBase(TAVORequestNumber::RouterGetWIFITime, {}); }

std::int32_t TAVOAccountManager::setWifiTimer(const ns::Dictionary& timer) {
    ns::Dictionary param = base();
    // The caller's timer entries are added on top of the qt/router_id base.
    param.addEntries(timer);
    return send(kDeviceProvider, TAVORequestNumber::RouterSetWIFITime, ns::Value(param));
}

std::int32_t TAVOAccountManager::closeWifiTimer(const ns::Dictionary& timer) {
    ns::Dictionary param = base();
    param.addEntries(timer);
    return send(kDeviceProvider, TAVORequestNumber::RouterCloseWIFITimer, ns::Value(param));
}

std::int32_t TAVOAccountManager::getRadio() { return sendBase(TAVORequestNumber::RouterQueryRadioPower, {}); }
// The frequency is always "2.4G"; only the power varies.
std::int32_t TAVOAccountManager::setRadio(int power) { return sendBase(TAVORequestNumber::RouterSetRadioPower, {{"freq", "2.4G"}, {"power", power}}); }
std::int32_t TAVOAccountManager::setPermitState(int state) {
    // pw_ability is always 1, whatever the state.
    return sendBase(TAVORequestNumber::RouterSetNeedPermit, {{"need_permit", state}, {"pw_ability", 1}});
}
std::int32_t TAVOAccountManager::setAdvancedPermitState(int state) {
    return sendBase(TAVORequestNumber::RouterSetPermitAdvance, {{"sw", state}, {"sw_type", 1}});
}
std::int32_t TAVOAccountManager::testRouterSpeed(int type) { return sendBase(TAVORequestNumber::RouterTestSpeed, {{"type", std::to_string(type)}}); }
std::int32_t TAVOAccountManager::getChannelQuality() { return sendBase(TAVORequestNumber::GetChannelQuality, {}); }
std::int32_t TAVOAccountManager::optChannel(int type) { return sendBase(TAVORequestNumber::WIFIOptimizeChannel, {{"type", type}}); }
std::int32_t TAVOAccountManager::accelerateDevice(const std::string& mac) { return sendBase(TAVORequestNumber::RouterAccelerateDevice, {{"mac", mac}}); }
std::int32_t TAVOAccountManager::cancelAcceleratingDevice() { return sendBase(TAVORequestNumber::CancelAccelerate, {}); }
std::int32_t TAVOAccountManager::cancelAcceleratingDevice(const std::string& mac) {
    return sendBase(TAVORequestNumber::CancelAccelerate, {{"mac", mac}});
}
std::int32_t TAVOAccountManager::getAcceleratingDevice() { return sendBase(TAVORequestNumber::GetAccelerateDevice, {}); }
std::int32_t TAVOAccountManager::getSafetyLogs(int type) { return sendBase(TAVORequestNumber::RouterGetSafetyLog, {{"type", type}, {"compress", 0}}); }
std::int32_t TAVOAccountManager::getChannelProbedDevices() { return sendBase(TAVORequestNumber::WIFIGetChannelDeviceNum, {}); }

std::int32_t TAVOAccountManager::updateWIFIPwd(const std::string& newPwd, const std::string&,
                                               const std::string& ssid) {
    // ssid and pwd are set only when non-empty, so an empty new password sends no pwd key.
    ns::Dictionary param = base();
    if (!ssid.empty()) param.set("ssid", ssid);
    if (!newPwd.empty()) param.set("pwd", newPwd);
    return send(kDeviceProvider, TAVORequestNumber::UpdateWifiPwd, ns::Value(param));
}

std::int32_t TAVOAccountManager::updateWIFIPwd(const std::string& newPwd, const std::string&, const std::string& ssid,
                                               bool isCombine) {
    ns::Dictionary param = base();
    if (!ssid.empty()) param.set("ssid", ssid);
    // Here pwd is set even when empty; diff_ssid_sw is 0 when combined and 1 otherwise.
    param.set("pwd", newPwd);
    param.set("diff_ssid_sw", isCombine ? 0 : 1);
    return send(kDeviceProvider, TAVORequestNumber::UpdateWifiPwd, ns::Value(param));
}

std::int32_t TAVOAccountManager::queryWIFIPwdStrength() { return sendBase(TAVORequestNumber::WIFIWifiPwdStength, {}); }
std::int32_t TAVOAccountManager::setWifiChannel(int type, int channel) {
    return sendBase(TAVORequestNumber::SetChannel, {{"type", type}, {"channel", channel}});
}
std::int32_t TAVOAccountManager::setWifiBandWidth(int bandWidth, bool needRestart) {
    return sendBase(TAVORequestNumber::SetWifiBandWidth, {{"bw", bandWidth}, {"restart", needRestart ? 1 : 0}});
}
std::int32_t TAVOAccountManager::updateAdminPwd(const std::string& newPwd, const std::string& oldPwd) {
    return sendBase(TAVORequestNumber::RouterUpdateAdminPwd, {{"newpass", newPwd}, {"curpass", oldPwd}});
}
std::int32_t TAVOAccountManager::getAdminPwdSafety() { return sendBase(TAVORequestNumber::QueryAdminPwdSafety, {}); }
std::int32_t TAVOAccountManager::getProtectElapse() { return sendBase(TAVORequestNumber::RouterGetProtectElapse, {}); }
std::int32_t TAVOAccountManager::getSafetyIndicators() { return sendBase(TAVORequestNumber::RouterGetSafetyIndicators, {}); }
std::int32_t TAVOAccountManager::getVirusLibraryInfo() { return sendBase(TAVORequestNumber::RouterGetVirusLibraryInfo, {}); }
std::int32_t TAVOAccountManager::updateVirusLibrary() { return sendBase(TAVORequestNumber::RouterUpdateVirusLibrary, {}); }
// The caller's parameters are sent as given, without the qt/router_id base.
std::int32_t TAVOAccountManager::regDeviceToken(const ns::Dictionary& param) {
    return send(kDeviceProvider, TAVORequestNumber::RegDeviceToken, ns::Value(param));
}
std::int32_t TAVOAccountManager::clearDeviceToken(const ns::Dictionary& param) {
    return send(kDeviceProvider, TAVORequestNumber::ClearDeviceToken, ns::Value(param));
}
// Carries only the base; signed out it is sent with no parameters.
std::int32_t TAVOAccountManager::factoryResetRouter() { return sendBase(TAVORequestNumber::RouterFactoryReset, {}); }
