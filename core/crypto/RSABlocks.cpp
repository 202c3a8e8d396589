/*
 * Reads RSA keys from PEM text and runs PKCS#1 v1.5 RSA over them in key-sized blocks.
 * createRSAFromPEM yields an owned key, or null with OpenSSL's queued reasons logged.
 * RSAPublicEncryptor prepares an encrypting context once and reuses it for every block.
 * rsaEncryptBlocks wraps a one-off encryptor. rsaDecryptBlocks undoes private-key encryption
 * through verify-recover on the public key. The two text entry points read the "PUBLIC KEY" text
 * afresh on each call and turn the block results into Data or ASCII text.
 */
#include "core/crypto/RSABlocks.h"

#include <algorithm>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "core/crypto/TextBytes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringEncoding.h"

namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct CtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using PKeyCtx = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;

// Passes OpenSSL's queued reasons to the warning sink and empties the queue.
void logOpenSSLErrors() {
    // ERR_print_errors_cb removes each queued error as it reports it, so a later failure's log
    // does not repeat these reasons. The callback returns 1 so that reporting goes on through the
    // whole queue.
    ERR_print_errors_cb(
        [](const char* line, std::size_t length, void*) {
            ns::logWarning(std::string(line, length));
            return 1;
        },
        nullptr);
}

// PKCS#1 v1.5 padding takes at least 11 bytes of every k-byte block, so one block carries at most
// k - 11 plain bytes.
constexpr std::size_t kPKCS1Overhead = 11;

}  // namespace

RSAKey createRSAFromPEM(std::string_view keyText, RSAKeyKind kind) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(keyText.data(), static_cast<int>(keyText.size())));
    if (!bio) return nullptr;
    EVP_PKEY* key = nullptr;
    // A kind outside the three cases leaves key null, which is logged below as a failed read.
    switch (kind) {
    case kRSAPrivateKey: key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr); break;
    case kRSAPublicKey: key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr); break;
    case kRSACertificate: {
        X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
        if (!certificate) {
            ns::logWarning("Error reading x509 bio");
            logOpenSSLErrors();
            return nullptr;
        }
        // X509_get_pubkey hands back its own reference to the key, so the certificate can be freed
        // at once and the key stays valid.
        key = X509_get_pubkey(certificate);
        X509_free(certificate);
        break;
    }
    }
    RSAKey rsa(key);
    // A readable key of another type (EC, for one) is dropped here, so callers only ever get RSA
    // keys or null.
    if (rsa && !EVP_PKEY_is_a(rsa.get(), "RSA")) rsa.reset();
    if (!rsa) {
        ns::logWarning("Error reading the " + std::to_string(kind) + " key");
        logOpenSSLErrors();
    }
    return rsa;
}

RSAPublicEncryptor::RSAPublicEncryptor(EVP_PKEY* key) {
    const int size = key ? EVP_PKEY_get_size(key) : 0;
    // A missing key, or one too small to hold the padding, leaves ctx_ null, so isReady() is false
    // and encrypt() fails.
    if (size <= static_cast<int>(kPKCS1Overhead)) return;
    PKeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return;
    // The context passes to ctx_ only once fully set up, and the destructor frees it; a failure
    // before this point frees it through PKeyCtx.
    ctx_ = ctx.release();
    blockSize_ = static_cast<std::size_t>(size);
}

RSAPublicEncryptor::~RSAPublicEncryptor() { EVP_PKEY_CTX_free(ctx_); }

bool RSAPublicEncryptor::encrypt(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& result) {
    result.clear();
    if (!ctx_) return false;
    const std::size_t k = blockSize_;
    const std::size_t maxPlain = k - kPKCS1Overhead;
    // Ceiling division, e.g. k = 128 gives maxPlain = 117, and 250 bytes give (250 + 116) / 117 =
    // 3 blocks: 117, 117 and 16 bytes, with 384 result bytes. Zero bytes give zero blocks, so the
    // call succeeds with an empty result.
    const std::size_t blocks = (length + maxPlain - 1) / maxPlain;
    result.resize(blocks * k);
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t offset = b * maxPlain;
        const std::size_t n = std::min(maxPlain, length - offset);
        std::size_t written = k;
        // Each cipher block must fill exactly k bytes, so the result splits back into k-byte
        // blocks. Any shortfall or error empties the result, so a failure never leaves partial
        // output.
        if (EVP_PKEY_encrypt(ctx_, result.data() + b * k, &written, data + offset, n) != 1 || written != k) {
            result.clear();
            return false;
        }
    }
    return true;
}

bool rsaEncryptBlocks(EVP_PKEY* key, const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& result) {
    return RSAPublicEncryptor(key).encrypt(data, length, result);
}

bool rsaDecryptBlocks(EVP_PKEY* key, const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& result) {
    result.clear();
    const int size = EVP_PKEY_get_size(key);
    if (size <= 0) return false;
    const auto k = static_cast<std::size_t>(size);
    // Verify-recover applies the public key to recover what the private key encrypted; PKCS#1
    // padding is stripped from each block.
    PKeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx || EVP_PKEY_verify_recover_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return false;
    std::vector<std::uint8_t> piece(k);
    // E.g. with k = 128, 256 input bytes form two blocks and 300 form three, the last only 44
    // bytes long. The recovered pieces, each of varying length, are appended in order.
    for (std::size_t offset = 0; offset < length; offset += k) {
        const std::size_t n = std::min(k, length - offset);
        std::size_t written = piece.size();
        if (EVP_PKEY_verify_recover(ctx.get(), piece.data(), &written, data + offset, n) != 1 || written == 0) {
            // Errors from a failed block are discarded rather than logged, and the partly joined
            // result is emptied.
            ERR_clear_error();
            result.clear();
            return false;
        }
        result.insert(result.end(), piece.begin(), piece.begin() + static_cast<long>(written));
    }
    return true;
}

namespace {

RSAKey readPublicKey(std::string_view keyText) {
    RSAKey key = createRSAFromPEM(keyText, kRSAPublicKey);
    if (!key) key = createRSAFromPEM(keyText, kRSAPublicKey);
    return key;
}

}  // namespace

std::optional<ns::Data> rsaEncryptWithPublicKeyText(const ns::Data& data, std::string_view keyText) {
    if (data.empty() || keyText.empty()) return std::nullopt;
    RSAKey key = readPublicKey(keyText);
    if (!key) return std::nullopt;
    std::vector<std::uint8_t> cipher;
    if (!rsaEncryptBlocks(key.get(), data.bytes(), data.length(), cipher)) {
        logOpenSSLErrors();
        return std::nullopt;
    }
    return ns::Data(std::move(cipher));
}

std::optional<std::string> rsaDecryptWithPublicKeyText(const std::string& cipherText, std::string_view keyText) {
    if (cipherText.empty() || keyText.empty()) return std::nullopt;
    RSAKey key = readPublicKey(keyText);
    if (!key) return std::nullopt;
    std::vector<std::uint8_t> plain;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(cipherText.data());
    // The empty check above guarantees size() is at least 1, so size() - 1 cannot wrap around.
    if (!rsaDecryptBlocks(key.get(), bytes, cipherText.size() - 1, plain)) return std::nullopt;
    const std::string recovered(plain.begin(), plain.end());
    return ns::str::fromBytes(textbytes::upToFirstZero(recovered), ns::kASCIIStringEncoding);
}
