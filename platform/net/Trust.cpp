/*
 * Evaluates a certificate chain with OpenSSL's `X509_verify_cert`, under settings kept on the
 * Trust and guarded by `mutex_`. Each evaluation builds a fresh store context. The leaf is the
 * target, the rest of the chain is offered as untrusted intermediates, and the anchors followed by
 * the shared system roots are the trusted list. The status only reports whether the evaluation
 * could run; the verdict goes into `result`, and OpenSSL's reason goes into `lastFailure_`.
 */
#include "platform/net/Trust.h"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <ctime>

#include "platform/foundation/Clock.h"

namespace sec {

namespace {

// Literal IPv4 or IPv6 text is matched against the certificate's IP addresses, and any other host
// against its DNS names.
bool isIPAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

struct StoreDeleter {
    void operator()(X509_STORE* s) const { X509_STORE_free(s); }
};
struct ContextDeleter {
    void operator()(X509_STORE_CTX* c) const { X509_STORE_CTX_free(c); }
};
struct StackDeleter {
    void operator()(STACK_OF(X509)* s) const { sk_X509_free(s); }
};

// The system's root certificates, read once for the process. Reading them
// parses the whole bundle (about 140 certificates): every evaluation of an
// HTTPS peer paid tens of milliseconds for it, and seconds under the
// sanitizers on a loaded machine. The certificates are never changed and are
// only read, so every evaluation on every thread shares them.
const STACK_OF(X509)* systemRoots() {
    // Function-local static initialisation runs once even with concurrent callers. The stack is
    // never freed, and when loading fails it is empty, so only anchors can then end a chain.
    // `X509_STORE_get1_all_certs` takes its own references, so the certificates outlive the
    // temporary store.
    static STACK_OF(X509)* const roots = [] {
        std::unique_ptr<X509_STORE, StoreDeleter> store(X509_STORE_new());
        STACK_OF(X509)* certificates = nullptr;
        if (store && X509_STORE_set_default_paths(store.get()) == 1) certificates = X509_STORE_get1_all_certs(store.get());
        return certificates ? certificates : sk_X509_new_null();
    }();
    return roots;
}

}  // namespace

std::shared_ptr<Trust> Trust::create(std::vector<CertificatePtr> certificates, std::vector<PolicyPtr> policies) {
    // Nulls are dropped before the emptiness check, so a chain made only of nulls also gives
    // nullptr; the later `front()` calls rely on a non-empty chain.
    std::erase(certificates, nullptr);
    std::erase(policies, nullptr);
    if (certificates.empty()) return nullptr;
    return std::shared_ptr<Trust>(new Trust(std::move(certificates), std::move(policies)));
}

std::int32_t Trust::setPolicies(std::vector<PolicyPtr> policies) {
    std::erase(policies, nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    policies_ = std::move(policies);
    return kErrSecSuccess;
}

std::vector<PolicyPtr> Trust::policies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return policies_;
}

std::int32_t Trust::setAnchorCertificates(std::vector<CertificatePtr> anchors) {
    std::erase(anchors, nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    anchors_ = std::move(anchors);
    anchorsSet_ = true;
    // Setting anchors, even an empty list, turns anchors-only on; an empty list then leaves
    // nothing trusted, and every evaluation fails.
    anchorsOnly_ = true;
    return kErrSecSuccess;
}

std::int32_t Trust::setAnchorCertificatesOnly(bool anchorsOnly) {
    std::lock_guard<std::mutex> lock(mutex_);
    // This only has an effect once anchors have been set; without them the system roots are always
    // used.
    anchorsOnly_ = anchorsOnly;
    return kErrSecSuccess;
}

std::int32_t Trust::setVerifyDate(double wallTime) {
    std::lock_guard<std::mutex> lock(mutex_);
    verifyDate_ = wallTime;
    return kErrSecSuccess;
}

std::int32_t Trust::evaluate(TrustResultType& result) {
    // The lock is held for the whole evaluation, so settings cannot change half way. `result`
    // stays Invalid when allocation fails.
    std::lock_guard<std::mutex> lock(mutex_);
    result = TrustResultType::Invalid;
    lastFailure_.clear();

    std::unique_ptr<X509_STORE, StoreDeleter> store(X509_STORE_new());
    std::unique_ptr<X509_STORE_CTX, ContextDeleter> context(X509_STORE_CTX_new());
    std::unique_ptr<STACK_OF(X509), StackDeleter> untrusted(sk_X509_new_null());
    // What the chain may end at: the anchors, then the system's roots. A
    // list rather than the store: copying the roots into a store sorts its
    // index again with every certificate added.
    std::unique_ptr<STACK_OF(X509), StackDeleter> trusted(sk_X509_new_null());
    if (!store || !context || !untrusted || !trusted) return kErrSecAllocate;

    // Pushing does not take references: the certificates stay owned by `anchors_` and the root
    // stack, and StackDeleter frees only the stack.
    for (const auto& anchor : anchors_) sk_X509_push(trusted.get(), anchor->x509());
    if (!anchorsSet_ || !anchorsOnly_) {
        const STACK_OF(X509)* roots = systemRoots();
        for (int i = 0; i < sk_X509_num(roots); ++i) sk_X509_push(trusted.get(), sk_X509_value(roots, i));
    }
    for (std::size_t i = 1; i < certificates_.size(); ++i) sk_X509_push(untrusted.get(), certificates_[i]->x509());

    if (X509_STORE_CTX_init(context.get(), store.get(), certificates_.front()->x509(), untrusted.get()) != 1)
        return kErrSecAllocate;
    X509_STORE_CTX_set0_trusted_stack(context.get(), trusted.get());

    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
    // An anchor anywhere in the chain ends it: a pinned intermediate or leaf
    // is trusted without its issuers.
    X509_VERIFY_PARAM_set_flags(param, X509_V_FLAG_PARTIAL_CHAIN);
    // A fractional verify date is cut to whole seconds.
    double when = verifyDate_ ? *verifyDate_ : ns::Clock::now();
    X509_VERIFY_PARAM_set_time(param, static_cast<time_t>(when));

    // Policies that are not SSL are ignored; each SSL policy overwrites the purpose and the host
    // set by the ones before it.
    for (const auto& policy : policies_) {
        if (policy->kind() != Policy::Kind::SSL) continue;
        X509_VERIFY_PARAM_set_purpose(param, policy->server() ? X509_PURPOSE_SSL_SERVER : X509_PURPOSE_SSL_CLIENT);
        if (const auto& host = policy->hostName()) {
            int ok = isIPAddress(*host) ? X509_VERIFY_PARAM_set1_ip_asc(param, host->c_str())
                                        : X509_VERIFY_PARAM_set1_host(param, host->c_str(), host->size());
            if (ok != 1) {
                // A name that cannot even be matched matches nothing.
                lastFailure_ = "unusable host name";
                result = TrustResultType::RecoverableTrustFailure;
                // This is a verdict, not an error, so the status is still success and verification
                // never runs.
                return kErrSecSuccess;
            }
        }
    }

    int verified = X509_verify_cert(context.get());
    if (verified == 1) {
        result = TrustResultType::Unspecified;
    } else {
        // OpenSSL's error text becomes the reason reported by `lastFailureReason`.
        int error = X509_STORE_CTX_get_error(context.get());
        lastFailure_ = X509_verify_cert_error_string(error);
        result = TrustResultType::RecoverableTrustFailure;
    }
    return kErrSecSuccess;
}

bool Trust::evaluateIsTrusted() {
    TrustResultType result;
    // False both when the evaluation could not run and when the chain was not trusted.
    return evaluate(result) == kErrSecSuccess &&
           (result == TrustResultType::Unspecified || result == TrustResultType::Proceed);
}

std::string Trust::lastFailureReason() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastFailure_;
}

std::size_t Trust::certificateCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return certificates_.size();
}

CertificatePtr Trust::certificateAtIndex(std::size_t index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return index < certificates_.size() ? certificates_[index] : nullptr;
}

KeyPtr Trust::copyPublicKey() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // `create` refuses an empty chain, so `front()` always has a leaf here.
    return certificates_.front()->publicKey();
}

std::string Trust::description() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return "<SecTrust: " + certificates_.front()->subjectSummary() + ", " + std::to_string(certificates_.size()) +
           " certificates>";
}

}  // namespace sec
