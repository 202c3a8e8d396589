/*
 * Implements the adapter. Each request method checks its input with CommonUtility (a non-zero
 * result means invalid), fills one ZARE request and hands it to sendRequest. sendRequest ties an
 * HTTP operation back to a result handler through a member pointer. When the operation completes,
 * the handler checks the operation's transport error first and then the response's service error,
 * and posts exactly one OK or NG notification. Sign-in and registration results go through
 * accountResult, the only place here that sets accountData_.
 */
#include "management/account/TAVOZARAdapter.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/AppInfoUtility.h"
#include "core/crypto/CommonUtility.h"
#include "management/TAVOAuthCodeModel.h"
#include "management/account/ZARECommonAccountRegReq.h"
#include "management/account/ZARECommonAccountSmsCodeRequest.h"
#include "management/account/ZAREGetCaptchaReq.h"
#include "management/account/ZAREGetCaptchaResp.h"
#include "management/account/ZAREUserAutoLoginReq.h"
#include "management/account/ZAREUserIntfLoginReq.h"
#include "management/account/ZAREUserIntfLoginResp.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// The object is always empty, so observers can match on the name alone.
void post(const char* name, ns::Dictionary userInfo) {
    ns::NotificationCenter::defaultCenter()->postNotificationName(name, {}, userInfo);
}

// Holds only "msg"; success paths add "data" themselves.
ns::Dictionary message(const std::string& text) { return ns::Dictionary{{"msg", text}}; }

}  // namespace

// The constructor is protected, so std::make_shared cannot reach it; the shared_ptr takes
// ownership of the raw allocation instead.
std::shared_ptr<TAVOZARAdapter> TAVOZARAdapter::create() {
    return std::shared_ptr<TAVOZARAdapter>(new TAVOZARAdapter());
}

// The deployment value wins; kDefaultSigKey is used only when none is configured.
std::string TAVOZARAdapter::clientSigKey() const {
    return ns::Bundle::deploymentValue("AccountServiceSigKey", kDefaultSigKey);
}

std::string TAVOZARAdapter::clientDesKey() const {
    return ns::Bundle::deploymentValue("AccountServiceDesKey", kDefaultDesKey);
}

// Entries whose operation has already been freed are skipped; only live ones are cancelled.
TAVOZARAdapter::~TAVOZARAdapter() {
    for (const auto& weak : operations_)
        if (auto operation = weak.lock()) operation->cancel();
}

std::shared_ptr<KXHttpOperation> TAVOZARAdapter::sendRequest(const std::shared_ptr<ZARERequest>& request,
                                                             ResultHandler callback) {
    auto operation = KXHttpOperation::create();
    // The target is held weakly: once the adapter is gone, the operation completes without calling
    // any handler.
    operation->setTarget(weakSelf());
    // The cast holds because the target set above is always this adapter; the finished operation
    // is passed on as the handler's ObjectPtr argument.
    operation->setCompleteSelector([callback](ns::Object& target, const std::shared_ptr<KXOperation>& op) {
        (static_cast<TAVOZARAdapter&>(target).*callback)(op);
    });
    // The request keeps only a weak reference to its provider, so it never keeps the adapter
    // alive.
    request->clientInfoProvider = std::static_pointer_cast<ZARClentInfoProvider>(self<TAVOZARAdapter>());
    operation->request = request;
    // Dropping expired entries before adding keeps the list to operations still alive. For
    // example, after ten freed requests and one new one, it holds a single entry.
    std::erase_if(operations_, [](const auto& weak) { return weak.expired(); });
    operations_.push_back(operation);
    // Started last, so the request, its provider and the tracking entry are all in place before
    // any completion can run.
    operation->start();
    return operation;
}

// Empty captcha and session code: a plain sign-in.
std::optional<std::string> TAVOZARAdapter::login(const std::string& userName, const std::string& psw) {
    return loginPswWithCodeWithSC(userName, psw, {}, {});
}

std::optional<std::string> TAVOZARAdapter::loginPswWithCodeWithSC(const std::string& userName, const std::string& psw,
                                                                  const std::string& code, const std::string& sc) {
    // A refusal returns the text to show; nothing is sent and nothing is posted.
    if (CommonUtility::isValidUserName(userName) != 0) return TAVOLocalizedString("the user name is invalid");
    auto request = ZAREUserIntfLoginReq::create();
    request->userName = userName;
    request->password = psw;
    request->uc = code;
    request->sc = sc;
    // The returned operation is not needed here; operations_ tracks it.
    sendRequest(request, &TAVOZARAdapter::loginResult);
    return std::nullopt;
}

std::optional<std::string> TAVOZARAdapter::autoLogin(const std::string& q, const std::string& t) {
    // Either value empty refuses the sign-in.
    if (q.empty() || t.empty()) return TAVOLocalizedString("param is not right");
    sendRequest(ZAREUserAutoLoginReq::initWithQ(q, t), &TAVOZARAdapter::autoLoginResult);
    return std::nullopt;
}

std::optional<std::string> TAVOZARAdapter::regUsingEmail(const std::string& email, const std::string& psw) {
    return regUsingEmailPswWithCodeWithSC(email, psw, {}, {});
}

std::optional<std::string> TAVOZARAdapter::regUsingEmailPswWithCodeWithSC(const std::string& email,
                                                                          const std::string& psw,
                                                                          const std::string& code,
                                                                          const std::string& sc) {
    // The e-mail is checked before the password, so input that fails both reports the e-mail text.
    if (CommonUtility::isValidEmail(email) != 0) return TAVOLocalizedString("the email format is invalid");
    if (CommonUtility::isValidPSW(psw) != 0) return TAVOLocalizedString("the password is weak");
    auto request = ZARECommonAccountRegReq::create();
    request->userName = email;
    // "1" marks e-mail registration; the phone path uses "2".
    request->regType = "1";
    request->mid = AppInfoUtility::uniqueueIdentifier();
    request->psw = psw;
    request->uc = code;
    request->sc = sc;
    sendRequest(request, &TAVOZARAdapter::regUsingEmailResult);
    return std::nullopt;
}

std::optional<std::string> TAVOZARAdapter::requestRegSmsCode(const std::string& phoneNumber) {
    if (CommonUtility::isValidPhoneNumber(phoneNumber) != 0) return TAVOLocalizedString("the phone number is invalid");
    auto request = ZARECommonAccountSmsCodeRequest::create();
    request->phoneNumber = phoneNumber;
    request->mid = AppInfoUtility::uniqueueIdentifier();
    sendRequest(request, &TAVOZARAdapter::reqRegSmsCodeResult);
    return std::nullopt;
}

std::optional<std::string> TAVOZARAdapter::regUsingPhoneNumber(const std::string& phoneNumber, const std::string& psw,
                                                               const std::string& smsCode) {
    if (CommonUtility::isValidPhoneNumber(phoneNumber) != 0) return TAVOLocalizedString("the phone number is invalid");
    if (CommonUtility::isValidPSW(psw) != 0) return TAVOLocalizedString("the password is weak");
    // Only emptiness is checked for the SMS code.
    if (smsCode.empty()) return TAVOLocalizedString("the smscode is invalid");
    auto request = ZARECommonAccountRegReq::create();
    request->userName = phoneNumber;
    request->regType = "2";
    request->mid = AppInfoUtility::uniqueueIdentifier();
    request->psw = psw;
    request->smsCode = smsCode;
    sendRequest(request, &TAVOZARAdapter::regUsingPhoneNumberResult);
    return std::nullopt;
}

// There is no input check and no return value; every outcome arrives as a notification.
void TAVOZARAdapter::getZARAuthCode(double width, double height) {
    auto request = ZAREGetCaptchaReq::create();
    request->width = width;
    request->height = height;
    sendRequest(request, &TAVOZARAdapter::reqZARAuthCodeResult);
}

std::string TAVOZARAdapter::getErrMsgFromErr(const ns::ErrorPtr& error) {
    if (!error) return TAVOLocalizedString("unknown error");
    // Errors without a domain are known only after the null check above.
    if (error->domain() == kZARDomainNetwork) return TAVOLocalizedString("network issue, please try a later");
    if (error->domain() == kZARDomainParser) return TAVOLocalizedString("request is failed");
    if (error->domain() == kZARDomainUserCenter) {
        // A user-center error with code 0 is not a failure and maps to "ok".
        if (error->code() == 0) return TAVOLocalizedString("ok");
        const ns::Value& text = error->userInfo()["error msg"];
        // A refusal without a text of its own still tells the user it failed.
        return text.isString() ? text.asString() : TAVOLocalizedString("request is failed");
    }
    return TAVOLocalizedString("unknown error");
}

void TAVOZARAdapter::accountResult(const ns::ObjectPtr& argument, const char* okName, const char* ngName,
                                   const std::string& okText, const std::string& failText) {
    auto operation = std::dynamic_pointer_cast<KXHttpOperation>(argument);
    // A transport error with code 0 does not count as failure. For example, such an error together
    // with a reply holding valid account data still signs the user in.
    if (!operation || (operation->error() && operation->error()->code() != 0)) {
        post(ngName, message(TAVOLocalizedString(failText)));
        return;
    }
    // A service refusal shows the service's own text, through getErrMsgFromErr.
    if (operation->response() && operation->response()->error) {
        post(ngName, message(getErrMsgFromErr(operation->response()->error)));
        return;
    }
    // A reply without account data (or without the session cookies) signs
    // nobody in: an account without a ticket would fail every later request.
    auto reply = std::dynamic_pointer_cast<ZAREUserIntfLoginResp>(operation->response());
    // The account is built only for a login reply; in the condition below, !reply is tested first,
    // so a null account is never dereferenced.
    auto account = reply ? TAVOAccountModel::initWithDictionary(reply->userDic) : nullptr;
    if (!reply || !reply->userDic.isDictionary() || account->qt().empty()) {
        post(ngName, message(TAVOLocalizedString(failText)));
        return;
    }
    // Only success replaces the signed-in account; every failure path leaves it unchanged.
    accountData_ = account;
    ns::Dictionary info = message(TAVOLocalizedString(okText));
    info.set("data", ns::Value(accountData_));
    post(okName, info);
}

// Each wrapper below only picks the notification pair and the texts for accountResult.
void TAVOZARAdapter::loginResult(const ns::ObjectPtr& operation) {
    accountResult(operation, kZARLoginOKNotification, kZARLoginNGNotification, "ok to login", "failed to login");
}

void TAVOZARAdapter::autoLoginResult(const ns::ObjectPtr& operation) {
    accountResult(operation, kZARAutoLoginOKNotification, kZARAutoLoginNGNotification, "ok to login",
                  "failed to login");
}

void TAVOZARAdapter::regUsingEmailResult(const ns::ObjectPtr& operation) {
    accountResult(operation, kZAREmailRegOKNotification, kZAREmailRegNGNotification, "ok to reg", "failed to reg");
}

void TAVOZARAdapter::regUsingPhoneNumberResult(const ns::ObjectPtr& operation) {
    accountResult(operation, kZARPhoneNumberRegOKNotification, kZARPhoneNumberNGNotification, "ok to reg",
                  "failed to reg");
}

// There is no account data here: success posts only a message.
void TAVOZARAdapter::reqRegSmsCodeResult(const ns::ObjectPtr& argument) {
    auto operation = std::dynamic_pointer_cast<KXHttpOperation>(argument);
    if (!operation || (operation->error() && operation->error()->code() != 0)) {
        post(kZARSmsCodeRegNGNotification, message(TAVOLocalizedString("failed to req sms code")));
    } else if (operation->response() && operation->response()->error) {
        post(kZARSmsCodeRegNGNotification, message(getErrMsgFromErr(operation->response()->error)));
    } else {
        post(kZARSmsCodeRegOKNotification, message(TAVOLocalizedString("ok to req sms code")));
    }
}

void TAVOZARAdapter::reqZARAuthCodeResult(const ns::ObjectPtr& argument) {
    auto operation = std::dynamic_pointer_cast<KXHttpOperation>(argument);
    if (!operation || (operation->error() && operation->error()->code() != 0)) {
        // Unlike the other handlers, a transport failure here posts no "msg".
        post(kEmailAuthCodeNGNotification, {});
        return;
    }
    // A reply of another type is null here: it skips the error check and posts OK with an empty
    // model.
    auto reply = std::dynamic_pointer_cast<ZAREGetCaptchaResp>(operation->response());
    if (reply && reply->error) {
        post(kEmailAuthCodeNGNotification, message(getErrMsgFromErr(reply->error)));
        return;
    }
    auto code = TAVOAuthCodeModel::create();
    // The session code and image are copied as parsed; the image may be empty.
    if (reply) {
        code->sc = reply->sc;
        code->codeImage = reply->image;
    }
    // Success carries only "data", with no "msg".
    post(kEmailAuthCodeOKNotification, ns::Dictionary{{"data", ns::Value(code)}});
}
