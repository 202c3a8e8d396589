#include "platform/net/ChallengeResponder.h"

#include <set>

#include "platform/foundation/WorkerPool.h"
#include "platform/net/URLCredential.h"

namespace ns {

namespace {

// The challenges a transfer waits on, so the end of the process can answer
// them. Never destroyed: a worker may still wait while statics go.
struct OpenChallenges {
    std::mutex mutex;
    std::set<ChallengeResponder*> waiting;
    bool exiting = false;
};
OpenChallenges& openChallenges() {
    static auto* open = [] {
        auto* made = new OpenChallenges;
        WorkerPool::atExit([made] {
            // Answered under the lock: a responder leaves the set (and may
            // then be freed) only under it.
            std::lock_guard<std::mutex> lock(made->mutex);
            made->exiting = true;
            for (ChallengeResponder* responder : made->waiting) responder->resolve(TrustAnswer::Cancel);
        });
        return made;
    }();
    return *open;
}

}  // namespace

void ChallengeResponder::resolve(TrustAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (answer_) return;
    answer_ = answer;
    answered_.notify_all();
}

TrustAnswer ChallengeResponder::wait() {
    auto& open = openChallenges();
    {
        std::lock_guard<std::mutex> lock(open.mutex);
        if (open.exiting) {
            resolve(TrustAnswer::Cancel);
        } else {
            open.waiting.insert(this);
        }
    }
    TrustAnswer answer;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        answered_.wait(lock, [this] { return answer_.has_value(); });
        answer = *answer_;
    }
    std::lock_guard<std::mutex> lock(open.mutex);
    open.waiting.erase(this);
    return answer;
}

void ChallengeResponder::useCredential(const std::shared_ptr<URLCredential>& credential,
                                       const std::shared_ptr<URLAuthenticationChallenge>&) {
    // Only a credential made for the server's trust accepts the server.
    resolve(credential && credential->serverTrust() ? TrustAnswer::Accept : TrustAnswer::Cancel);
}

void ChallengeResponder::continueWithoutCredentialForAuthenticationChallenge(
    const std::shared_ptr<URLAuthenticationChallenge>&) {
    resolve(TrustAnswer::DefaultHandling);
}

void ChallengeResponder::cancelAuthenticationChallenge(const std::shared_ptr<URLAuthenticationChallenge>&) {
    resolve(TrustAnswer::Cancel);
}

void ChallengeResponder::performDefaultHandlingForAuthenticationChallenge(
    const std::shared_ptr<URLAuthenticationChallenge>&) {
    resolve(TrustAnswer::DefaultHandling);
}

void ChallengeResponder::rejectProtectionSpaceAndContinueWithChallenge(
    const std::shared_ptr<URLAuthenticationChallenge>&) {
    resolve(TrustAnswer::Cancel);
}

}  // namespace ns
