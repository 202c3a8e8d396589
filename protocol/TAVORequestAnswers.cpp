/*
 * Builds the answer notification names from the notification table, and registers or removes an
 * owner's handlers for them. listen and stopListening do nothing for a null owner or for a class
 * without a row. listen wraps the failure handler so that whatever object a failure notification
 * carries is first converted by failureOf. refusalError and isCancellation make and recognise the
 * type-3 TAVOErrors that mark refusals and cancellations. deliverRefusal turns a facade's own
 * refusal into a later main-queue failure, shaped as a provider's would be.
 */
#include "protocol/TAVORequestAnswers.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/errors/TAVOErrorSystemManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "protocol/TAVODataProvider.h"
#include "protocol/TAVODataProviderCommon.h"

namespace {

std::string baseName(const std::string& requestClassName) {
    return TAVODataProviderCommon::shareInstance()->notificationBase(requestClassName);
}

// The one place where a request's base name becomes its answer names.
std::string answerName(const std::string& requestClassName, const char* suffix) {
    // Plain concatenation: a base "RouterList" gives "RouterList_OK" and "RouterList_NG".
    return baseName(requestClassName) + suffix;
}

}  // namespace

std::string TAVORequestAnswers::succeededName(const std::string& requestClassName) {
    return answerName(requestClassName, "_OK");
}

std::string TAVORequestAnswers::failedName(const std::string& requestClassName) {
    return answerName(requestClassName, "_NG");
}

void TAVORequestAnswers::listen(const std::string& requestClassName, const ns::ObjectPtr& owner, Succeeded succeeded,
                                Failed failed) {
    // Checked before registering, because without a row the names would be the bare suffixes under
    // which refusals of unknown numbers are posted, and the owner would hear those.
    if (!owner || baseName(requestClassName).empty()) return;
    const std::string ok = succeededName(requestClassName), ng = failedName(requestClassName);
    auto center = ns::NotificationCenter::defaultCenter();
    if (succeeded) {
        center->addObserver(
            owner, [succeeded](const ns::NotificationPtr& n) { succeeded(n->object(), n->userInfo()); }, ok);
    }
    if (failed) {
        center->addObserver(
            owner, [failed](const ns::NotificationPtr& n) { failed(failureOf(n->object()), n->userInfo()); }, ng);
    }
}

void TAVORequestAnswers::stopListening(const std::string& requestClassName, const ns::Object* owner) {
    if (!owner || baseName(requestClassName).empty()) return;
    auto center = ns::NotificationCenter::defaultCenter();
    center->removeObserver(owner, succeededName(requestClassName));
    center->removeObserver(owner, failedName(requestClassName));
}

TAVOErrorPtr TAVORequestAnswers::failureOf(const ns::Value& object) {
    // A TAVOError is passed on as posted; only a platform error goes through the error system,
    // which picks the conversion by the error's domain.
    if (auto error = object.as<TAVOError>()) return error;
    auto error = object.as<ns::Error>();
    if (!error) return nullptr;
    auto errors = TAVOErrorSystemManager::sharedManager();
    return error->domain() == ns::kURLErrorDomain ? errors->transferSystemError(error)
                                                  : errors->transferRouterError(error);
}

TAVOErrorPtr TAVORequestAnswers::refusalError(int code) {
    // Type 3 (parse) with the refusal code used both as the TAVOError's code and as the code of
    // the wrapped platform error in domain "domain tavo".
    return TAVOError::errorWithType(TAVOErrorTypeParse, code, TAVOLocalizedString("architecture error param invalid"),
                                    ns::Error::create("domain tavo", code));
}

bool TAVORequestAnswers::isCancellation(const TAVOErrorPtr& error) {
    // Matches type and code together, so an error of another type that carries -99996 is not a
    // cancellation.
    return error && error->type() == TAVOErrorTypeParse && error->errorCode() == TAVODataProvider::kCancelledFormerRouter;
}

std::int32_t TAVORequestAnswers::deliverRefusal(std::int32_t result, const ns::ObjectPtr& owner, Failed failed) {
    // A token, 0 or any other code returns at once, and so does a refusal when there is no failure
    // handler.
    if (result != kTAVONothingSent || !failed) return result;
    std::weak_ptr<ns::Object> weakOwner = owner;
    // Posted asynchronously, so the caller has the returned result before its failure handler
    // runs, as with a provider's notification.
    dispatch::Queue::main()->async([weakOwner, failed] {
        // The owner is held weakly: if it is freed before this turn comes, the refusal is dropped.
        // The user info is empty here.
        auto alive = weakOwner.lock();
        if (alive) failed(refusalError(kTAVONothingSent), {});
    });
    return result;
}
