/*
 * Fixed algorithm and option choices laid over the generic cipher routines of
 * DataLowLevelCommonCryptor. Each public function picks an algorithm, padding and mode flags, and
 * whether to pass an IV, then hands off to run. run sends the call to the low-level encrypt or
 * decrypt routine with a local status, and turns a failed status into an error record. The
 * in-place AES decryption bypasses run because it calls the low-level routine that consumes the
 * ciphertext buffer and takes no IV.
 */
#include "core/crypto/DataCommonCryptor.h"

#include "core/crypto/DataLowLevelCommonCryptor.h"
#include "core/crypto/ErrorCommonCryptoErrorDomain.h"

namespace {

std::optional<ns::Data> run(cc::Operation op, const ns::Data& data, cc::Algorithm alg, const CipherKey& key,
                            const std::optional<CipherKey>& iv, cc::Options options, ns::ErrorPtr* error) {
    // Starts as success so it is always defined; the low-level routines overwrite it on every path
    // that returns nullopt.
    cc::CryptorStatus status = cc::kCCSuccess;
    auto result = op == cc::kCCEncrypt
                      ? KXDataEncryptedUsingAlgorithmKeyInitializationVectorOptionsError(data, alg, key, iv, options,
                                                                                        &status)
                      : KXDecryptedDataUsingAlgorithmKeyInitializationVectorOptionsError(data, alg, key, iv, options,
                                                                                        &status);
    // The error record is built only on failure and only when the caller passed somewhere to put
    // it; with a null error pointer, failure is signalled by the empty result alone.
    if (!result && error) *error = KXErrorWithCCCryptorStatus(status);
    return result;
}

// Both flags combined: PKCS#7 padding plus ECB, shared by all four DES functions.
constexpr cc::Options kPKCS7ECB = cc::kCCOptionPKCS7Padding | cc::kCCOptionECBMode;

}  // namespace

std::optional<ns::Data> KXAES256EncryptedDataUsingKey(const ns::Data& data, const CipherKey& key, ns::ErrorPtr* error) {
    // No IV is passed, so the cryptor gets a null IV pointer; the key's length, not the function's
    // name, picks the AES key size once the low-level code normalises it.
    return run(cc::kCCEncrypt, data, cc::kCCAlgorithmAES, key, std::nullopt, cc::kCCOptionPKCS7Padding, error);
}

std::optional<ns::Data> KXDecryptedAES256DataUsingKey(const ns::Data& data, const CipherKey& key, ns::ErrorPtr* error) {
    return run(cc::kCCDecrypt, data, cc::kCCAlgorithmAES, key, std::nullopt, cc::kCCOptionPKCS7Padding, error);
}

std::optional<ns::Data> KXDecryptedAES256DataInPlace(ns::Data&& data, const CipherKey& key, ns::ErrorPtr* error) {
    cc::CryptorStatus status = cc::kCCSuccess;
    // Passes no IV and no operation: the in-place routine always decrypts.
    auto result = KXDecryptedDataInPlaceUsingAlgorithmKeyOptionsError(std::move(data), cc::kCCAlgorithmAES, key,
                                                                      cc::kCCOptionPKCS7Padding, &status);
    if (!result && error) *error = KXErrorWithCCCryptorStatus(status);
    return result;
}

std::optional<ns::Data> KXDESEncryptedDataUsingKey(const ns::Data& data, const CipherKey& key, ns::ErrorPtr* error) {
    return run(cc::kCCEncrypt, data, cc::kCCAlgorithmDES, key, std::nullopt, kPKCS7ECB, error);
}

std::optional<ns::Data> KXDecryptedDESDataUsingKey(const ns::Data& data, const CipherKey& key, ns::ErrorPtr* error) {
    return run(cc::kCCDecrypt, data, cc::kCCAlgorithmDES, key, std::nullopt, kPKCS7ECB, error);
}

std::optional<ns::Data> KXDESEncryptedDataUsingKeyAndIV(const ns::Data& data, const CipherKey& key,
                                                        ns::ErrorPtr* error) {
    return run(cc::kCCEncrypt, data, cc::kCCAlgorithmDES, key, key, kPKCS7ECB, error);
}

std::optional<ns::Data> KXDecryptedDESDataUsingKeyAndIV(const ns::Data& data, const CipherKey& key,
                                                        ns::ErrorPtr* error) {
    return run(cc::kCCDecrypt, data, cc::kCCAlgorithmDES, key, key, kPKCS7ECB, error);
}

std::optional<ns::Data> KXCASTEncryptedDataUsingKey(const ns::Data& data, const CipherKey& key, ns::ErrorPtr* error) {
    // CAST keys shorter or longer than the cipher allows are zero-filled or cut to its range by
    // the low-level normalisation.
    return run(cc::kCCEncrypt, data, cc::kCCAlgorithmCAST, key, std::nullopt, cc::kCCOptionPKCS7Padding, error);
}

std::optional<ns::Data> KXDecryptedCASTDataUsingKey(const ns::Data& data, const CipherKey& key, ns::ErrorPtr* error) {
    return run(cc::kCCDecrypt, data, cc::kCCAlgorithmCAST, key, std::nullopt, cc::kCCOptionPKCS7Padding, error);
}
