/*
 * Checks certificate parsing and chain trust evaluation against the files of the test PKI. The
 * table test builds, for each case, a chain of DER certificates, a basic X.509 or an SSL policy,
 * optional anchors and an optional verification time, then compares both evaluation calls with the
 * expected verdict. The later tests reuse one trust object across anchor, anchors-only and policy
 * changes, weigh a root from the system bundle against explicit anchors, and read the chain and
 * leaf key after a failed evaluation. Each test loads its own certificates through load and shares
 * no state with the others.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>

#include "emulator/TestPKI.h"
#include "platform/net/Trust.h"

namespace {

using emulator::TestPKI;
using sec::Certificate;
using sec::Policy;
using sec::Trust;

// Parses the named DER file of the test PKI; a parse failure is a non-fatal failure naming the
// file, and the null pointer is still returned.
sec::CertificatePtr load(const std::string& name) {
    auto cert = Certificate::createWithData(TestPKI::read(name, "der"));
    EXPECT_TRUE(cert) << name;
    return cert;
}

TEST(CertificateTest, RoundTripsDERAndRefusesAnythingElse) {
    ns::Data der = TestPKI::read("server", "der");
    auto cert = Certificate::createWithData(der);
    ASSERT_TRUE(cert);
    EXPECT_EQ(cert->data(), der);
    EXPECT_EQ(cert->subjectSummary(), "127.0.0.1");
    EXPECT_TRUE(cert->isEqual(*Certificate::createWithData(der)));
    EXPECT_FALSE(cert->isEqual(*load("root-ca")));

    // One byte too many and one byte too few must both be refused, along with empty input and
    // plain text: all four must give a null certificate.
    ns::Data trailing = der;
    trailing.append("\0", 1);
    ns::Data truncated = der.subdata(0, der.length() - 1);
    for (const ns::Data& bad : {ns::Data(), ns::Data::fromString("not a certificate"), trailing, truncated})
        EXPECT_FALSE(Certificate::createWithData(bad));
}

struct TrustCase {
    const char* what;
    std::vector<const char*> chain;
    // The time for the check, in seconds since the Unix epoch; when none is set, the trust
    // object's own default time applies.
    std::vector<const char*> anchors;  // empty: system roots only
    std::optional<std::string> sslHost;  // none: basic X.509 policy
    std::optional<double> verifyDate;
    bool trusted;
};

TEST(TrustTest, EvaluatesChainsAgainstAnchorsPoliciesAndTime) {
    const double mid2020 = 1593561600;  // 2020-07-01
    const double in2019 = 1546300800;   // 2019-01-01
    // The cases show that an empty host still selects the SSL policy but checks no name, that a
    // root carried inside the presented chain is not an anchor, and that a leaf named as an anchor
    // ends the chain at itself.
    const std::vector<TrustCase> cases = {
        {"leaf under the test root", {"server"}, {"root-ca"}, std::nullopt, std::nullopt, true},
        {"full chain, IP host", {"server", "root-ca"}, {"root-ca"}, "127.0.0.1", std::nullopt, true},
        {"DNS host", {"server"}, {"root-ca"}, "localhost", std::nullopt, true},
        {"host not named", {"server"}, {"root-ca"}, "other.example", std::nullopt, false},
        {"SSL policy without host", {"wrong-host"}, {"root-ca"}, "", std::nullopt, true},
        {"wrong host, basic policy", {"wrong-host"}, {"root-ca"}, std::nullopt, std::nullopt, true},
        {"wrong host, SSL policy", {"wrong-host"}, {"root-ca"}, "127.0.0.1", std::nullopt, false},
        {"expired leaf", {"expired"}, {"root-ca"}, std::nullopt, std::nullopt, false},
        {"expired leaf, checked in 2020", {"expired"}, {"root-ca"}, std::nullopt, mid2020, true},
        {"not yet valid", {"server"}, {"root-ca"}, std::nullopt, in2019, false},
        {"foreign leaf", {"foreign-server"}, {"root-ca"}, std::nullopt, std::nullopt, false},
        {"foreign chain carrying its own root", {"foreign-server", "foreign-ca"}, {"root-ca"}, std::nullopt,
         std::nullopt, false},
        {"foreign leaf under its own CA", {"foreign-server"}, {"foreign-ca"}, "127.0.0.1", std::nullopt, true},
        {"leaf is itself the anchor", {"server"}, {"server"}, std::nullopt, std::nullopt, true},
        {"no anchors: system roots", {"server"}, {}, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        std::vector<sec::CertificatePtr> chain;
        for (auto name : c.chain) chain.push_back(load(name));
        // Only nullopt selects the basic policy; an empty string still builds an SSL policy.
        sec::PolicyPtr policy = c.sslHost ? Policy::createSSL(true, *c.sslHost) : Policy::createBasicX509();
        auto trust = Trust::create(chain, {policy});
        ASSERT_TRUE(trust);
        // With no anchors listed, setAnchorCertificates is never called, so the defaults stay in
        // force; the last case expects those defaults not to include the test root.
        if (!c.anchors.empty()) {
            std::vector<sec::CertificatePtr> anchors;
            for (auto name : c.anchors) anchors.push_back(load(name));
            trust->setAnchorCertificates(anchors);
        }
        if (c.verifyDate) trust->setVerifyDate(*c.verifyDate);
        sec::TrustResultType result;
        // The status only says that evaluation ran, and every case expects success; the verdict
        // itself is in result, Unspecified when trusted and RecoverableTrustFailure for each
        // untrusted case here.
        ASSERT_EQ(trust->evaluate(result), sec::kErrSecSuccess) << c.what;
        EXPECT_EQ(result, c.trusted ? sec::TrustResultType::Unspecified : sec::TrustResultType::RecoverableTrustFailure)
            << c.what << ": " << trust->lastFailureReason();
        // The boolean form must agree with the result type.
        EXPECT_EQ(trust->evaluateIsTrusted(), c.trusted) << c.what;
    }
}

// The test root must still anchor the chain with anchors-only switched off; replacing the policy
// with SSL for the loopback IP must make the next evaluation fail and leave a failure reason.
TEST(TrustTest, AnchorsOnlyOffStillHonoursTheAnchorsAndPoliciesCanChange) {
    auto trust = Trust::create({load("wrong-host")}, {Policy::createBasicX509()});
    trust->setAnchorCertificates({load("root-ca")});
    trust->setAnchorCertificatesOnly(false);
    EXPECT_TRUE(trust->evaluateIsTrusted());
    trust->setPolicies({Policy::createSSL(true, std::string("127.0.0.1"))});
    EXPECT_FALSE(trust->evaluateIsTrusted());
    EXPECT_FALSE(trust->lastFailureReason().empty());
    // The same question twice gives the same answer.
    EXPECT_FALSE(trust->evaluateIsTrusted());
}

// A root of the system's bundle stands for every certificate it issued: it
// ends a chain when the system's roots count, and only then.
TEST(TrustTest, TheSystemRootsCountUnlessTheAnchorsAreTheOnlyOnes) {
    // The deleter closes the bundle on every way out of the test, including a failed assertion or
    // a skip.
    std::unique_ptr<FILE, int (*)(FILE*)> bundle(std::fopen(X509_get_default_cert_file(), "r"), &std::fclose);
    if (!bundle) GTEST_SKIP() << "no system bundle at " << X509_get_default_cert_file();
    sec::CertificatePtr root;  // the first one valid today
    // Reads the bundle's PEM entries in order. X509_cmp_current_time is negative for a time
    // already past and positive for one still ahead, so only a root whose validity covers the
    // present is kept. At the end of the file PEM_read_X509 returns null and the assertion ends
    // the test.
    while (!root) {
        std::unique_ptr<X509, void (*)(X509*)> read(PEM_read_X509(bundle.get(), nullptr, nullptr, nullptr), &X509_free);
        ASSERT_TRUE(read) << "no root of the bundle is valid today";
        if (X509_cmp_current_time(X509_get0_notBefore(read.get())) < 0 && X509_cmp_current_time(X509_get0_notAfter(read.get())) > 0)
            root = Certificate::createWithX509(read.get());
    }
    for (int round = 0; round < 2; ++round) {  // the second evaluation reads the roots kept from the first
        auto trust = Trust::create({root}, {Policy::createBasicX509()});
        // Without explicit anchors the bundle's root counts and ends its own one-certificate
        // chain.
        EXPECT_TRUE(trust->evaluateIsTrusted()) << trust->lastFailureReason();
        trust->setAnchorCertificates({load("root-ca")});
        // Setting anchors makes them the only ones, so the bundle's root no longer ends the chain.
        EXPECT_FALSE(trust->evaluateIsTrusted());
        trust->setAnchorCertificatesOnly(false);
        // Turning anchors-only off brings the system roots back next to the test root.
        EXPECT_TRUE(trust->evaluateIsTrusted()) << trust->lastFailureReason();
    }
}

TEST(TrustTest, ExposesTheChainAndTheLeafKeyEvenWhenUntrusted) {
    auto leaf = load("foreign-server");
    auto trust = Trust::create({leaf, load("foreign-ca")}, {Policy::createBasicX509()});
    trust->setAnchorCertificates({load("root-ca")});
    // The foreign chain is not trusted under the test root, yet its certificates and key are still
    // available.
    EXPECT_FALSE(trust->evaluateIsTrusted());
    EXPECT_EQ(trust->certificateCount(), 2u);
    EXPECT_TRUE(trust->certificateAtIndex(0)->isEqual(*leaf));
    EXPECT_EQ(trust->certificateAtIndex(1)->subjectSummary(), "Foreign Test CA");
    // An index past the end gives null.
    EXPECT_FALSE(trust->certificateAtIndex(2));
    auto key = trust->copyPublicKey();
    ASSERT_TRUE(key);
    // The key is the leaf's own, not that of another certificate of the PKI.
    EXPECT_TRUE(key->isEqual(*leaf->publicKey()));
    EXPECT_FALSE(key->isEqual(*load("server")->publicKey()));
    EXPECT_EQ(key->bits(), 2048);
    EXPECT_FALSE(key->subjectPublicKeyInfo().empty());

    // An empty chain cannot build a trust object.
    EXPECT_FALSE(Trust::create({}, {Policy::createBasicX509()}));
}

}  // namespace
