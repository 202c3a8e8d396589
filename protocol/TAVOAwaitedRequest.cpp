/*
 * Marks the provider's last request as awaited, and accepts a posted answer only when it carries
 * that same request object, which ends the wait.
 */
#include "protocol/TAVOAwaitedRequest.h"

void TAVOAwaitedRequest::sent(const TAVODataProvider& provider) {
    request_ = provider.lastRequest();
    awaiting_ = true;
}

bool TAVOAwaitedRequest::takes(const ns::Dictionary& userInfo) {
    if (!awaiting_ || userInfo["request"].as<TAVODataRequest>() != request_) return false;
    forget();
    return true;
}

void TAVOAwaitedRequest::forget() {
    awaiting_ = false;
    request_.reset();
}
