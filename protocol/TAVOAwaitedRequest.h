// The one request a caller has in flight through a provider. Answers are
// posted by name to every listener, so a caller that shares its kind of
// request with others (a poll under a popup that polls too, a screen over
// another asking the same question) tells its own answer by the request
// object the answer carries.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "protocol/TAVODataProvider.h"

class TAVOAwaitedRequest {
public:
    // Right after provider.reqData: waits for the request it made, or, when
    // it refused, for its refusal (which carries no request).
    void sent(const TAVODataProvider& provider);
    bool inFlight() const { return awaiting_; }
    // Whether the answer is the awaited one; taking it ends the wait. The
    // cancellation of a request whose router stopped being the current one
    // is its answer too (see TAVODataProvider::kCancelledFormerRouter).
    bool takes(const ns::Dictionary& userInfo);
    void forget();

private:
    bool awaiting_ = false;
    std::shared_ptr<TAVODataRequest> request_;
};
