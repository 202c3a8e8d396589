/*
 * Runs a cc::Cryptor once through update and final over a whole buffer. makeCryptor fits the key
 * to a length the algorithm accepts, zero-fills or cuts the key and any IV to match, and creates
 * the cryptor. runOperation joins makeCryptor to runCryptor. runCryptor allocates the worst-case
 * output size and trims it to what was written. The public entry points differ only in operation,
 * IV and options. The in-place decryption writes plaintext over the input when the cryptor says it
 * fits. The status pointer may be null; when given, it is set on each failure and on each success
 * of runCryptor.
 */
#include "core/crypto/DataLowLevelCommonCryptor.h"

#include <algorithm>
#include <memory>

namespace {

// A 10-byte AES key maps to the AES-128 size and a 20-byte one to the AES-192 size. DES and 3DES
// always get their fixed size, CAST is clamped to its range, RC4 is capped, and other algorithms
// keep the length given.
std::size_t normalisedKeyLength(cc::Algorithm alg, std::size_t length) {
    switch (alg) {
    case cc::kCCAlgorithmAES:
        if (length <= cc::kCCKeySizeAES128) return cc::kCCKeySizeAES128;
        if (length <= cc::kCCKeySizeAES192) return cc::kCCKeySizeAES192;
        return cc::kCCKeySizeAES256;
    case cc::kCCAlgorithmDES: return cc::kCCKeySizeDES;
    case cc::kCCAlgorithm3DES: return cc::kCCKeySize3DES;
    case cc::kCCAlgorithmCAST: return std::clamp(length, cc::kCCKeySizeMinCAST, cc::kCCKeySizeMaxCAST);
    case cc::kCCAlgorithmRC4: return std::min(length, cc::kCCKeySizeMaxRC4);
    default: return length;
    }
}

// Zero for algorithms not listed, so their IV length then follows the key length alone.
std::size_t blockSize(cc::Algorithm alg) {
    switch (alg) {
    case cc::kCCAlgorithmAES: return cc::kCCBlockSizeAES128;
    case cc::kCCAlgorithmDES:
    case cc::kCCAlgorithm3DES:
    case cc::kCCAlgorithmCAST: return cc::kCCBlockSizeDES;
    default: return 0;
    }
}

// setLength both cuts a longer input and grows a shorter one.
ns::Data resized(ns::Data bytes, std::size_t length) {
    bytes.setLength(length);  // zero-fills when it grows
    return bytes;
}

// The cryptor for the operation, with the key and IV normalised; null with
// the status stored when it cannot be made.
std::unique_ptr<cc::Cryptor> makeCryptor(cc::Operation op, cc::Algorithm alg, const CipherKey& key,
                                         const std::optional<CipherKey>& iv, cc::Options options,
                                         cc::CryptorStatus* status) {
    // An AES key longer than the AES-256 size is cut by resized, so its extra bytes play no part.
    const std::size_t keyLength = normalisedKeyLength(alg, key.bytes().length());
    const ns::Data keyBytes = resized(key.bytes(), keyLength);
    // The IV follows the key's length; it is never left shorter than a
    // block, since the cipher reads a whole block of IV (a 5-byte CAST key
    // would otherwise have it read past the IV's end).
    std::optional<ns::Data> ivBytes;
    // With no IV the pointer passed below is null.
    if (iv) ivBytes = resized(iv->bytes(), std::max(keyLength, blockSize(alg)));

    std::unique_ptr<cc::Cryptor> cryptor;
    const cc::CryptorStatus created = cc::Cryptor::create(op, alg, options, keyBytes.bytes(), keyBytes.length(),
                                                          ivBytes ? ivBytes->bytes() : nullptr, cryptor);
    // On failure the creator's own status is reported and no cryptor is returned.
    if (created != cc::kCCSuccess) {
        if (status) *status = created;
        return nullptr;
    }
    return cryptor;
}

std::optional<ns::Data> runOperation(cc::Operation op, const ns::Data& data, cc::Algorithm alg, const CipherKey& key,
                                     const std::optional<CipherKey>& iv, cc::Options options,
                                     cc::CryptorStatus* status) {
    auto cryptor = makeCryptor(op, alg, key, iv, options, status);
    if (!cryptor) return std::nullopt;
    return runCryptor(data, *cryptor, status);
}

}  // namespace

std::optional<ns::Data> runCryptor(const ns::Data& data, cc::Cryptor& cryptor, cc::CryptorStatus* status) {
    // Asking with final set reserves room for the padding block too: 20 bytes encrypted with AES
    // and PKCS#7 need 32.
    ns::Data out = ns::Data::withLength(cryptor.getOutputLength(data.length(), true));
    std::size_t updated = 0;
    cc::CryptorStatus s = cryptor.update(data.bytes(), data.length(), out.mutableBytes(), out.length(), &updated);
    std::size_t finalised = 0;
    if (s == cc::kCCSuccess)
        s = cryptor.final(out.mutableBytes() + updated, out.length() - updated, &finalised);
    if (s != cc::kCCSuccess) {
        if (status) *status = s;
        return std::nullopt;
    }
    // Trims the worst-case buffer to the bytes produced; decrypting 32 bytes whose last block
    // holds 12 padding bytes leaves 20.
    out.setLength(updated + finalised);
    // Written explicitly so a caller reusing a status variable never sees an older failure code.
    if (status) *status = cc::kCCSuccess;
    return out;
}

std::optional<ns::Data> KXDecryptedDataInPlaceUsingAlgorithmKeyOptionsError(ns::Data&& data, cc::Algorithm alg,
                                                                            const CipherKey& key, cc::Options options,
                                                                            cc::CryptorStatus* status) {
    auto cryptor = makeCryptor(cc::kCCDecrypt, alg, key, std::nullopt, options, status);
    if (!cryptor) return std::nullopt;
    // Decryption never gives more bytes than it is given, and the cipher
    // reads each block before it writes that block's plaintext.
    const std::size_t length = data.length();
    // When the cryptor wants more room than the input has, the separate-buffer path is taken and
    // the input is left as it was.
    if (cryptor->getOutputLength(length, true) > length) return runCryptor(data, *cryptor, status);
    std::size_t updated = 0;
    // Input and output are the same buffer.
    cc::CryptorStatus s = cryptor->update(data.bytes(), length, data.mutableBytes(), length, &updated);
    std::size_t finalised = 0;
    if (s == cc::kCCSuccess) s = cryptor->final(data.mutableBytes() + updated, length - updated, &finalised);
    if (s != cc::kCCSuccess) {
        if (status) *status = s;
        return std::nullopt;
    }
    data.setLength(updated + finalised);
    if (status) *status = cc::kCCSuccess;
    // The buffer is moved out, so the caller's data is emptied or taken over.
    return std::move(data);
}

std::optional<ns::Data> KXDataEncryptedUsingAlgorithmKeyInitializationVectorOptionsError(
    const ns::Data& data, cc::Algorithm alg, const CipherKey& key, const std::optional<CipherKey>& iv,
    cc::Options options, cc::CryptorStatus* status) {
    return runOperation(cc::kCCEncrypt, data, alg, key, iv, options, status);
}

std::optional<ns::Data> KXDecryptedDataUsingAlgorithmKeyInitializationVectorOptionsError(
    const ns::Data& data, cc::Algorithm alg, const CipherKey& key, const std::optional<CipherKey>& iv,
    cc::Options options, cc::CryptorStatus* status) {
    return runOperation(cc::kCCDecrypt, data, alg, key, iv, options, status);
}

std::optional<ns::Data> KXDataEncryptedUsingAlgorithmKeyOptionsError(const ns::Data& data, cc::Algorithm alg,
                                                                     const CipherKey& key, cc::Options options,
                                                                     cc::CryptorStatus* status) {
    return runOperation(cc::kCCEncrypt, data, alg, key, std::nullopt, options, status);
}

std::optional<ns::Data> KXDecryptedDataUsingAlgorithmKeyOptionsError(const ns::Data& data, cc::Algorithm alg,
                                                                     const CipherKey& key, cc::Options options,
                                                                     cc::CryptorStatus* status) {
    return runOperation(cc::kCCDecrypt, data, alg, key, std::nullopt, options, status);
}

std::optional<ns::Data> KXDataEncryptedUsingAlgorithmKeyError(const ns::Data& data, cc::Algorithm alg,
                                                              const CipherKey& key, cc::CryptorStatus* status) {
    // Options 0 sets no padding flag, so for block ciphers the input must be a whole number of
    // blocks or the cryptor reports an error.
    return runOperation(cc::kCCEncrypt, data, alg, key, std::nullopt, 0, status);
}

std::optional<ns::Data> KXDecryptedDataUsingAlgorithmKeyError(const ns::Data& data, cc::Algorithm alg,
                                                              const CipherKey& key, cc::CryptorStatus* status) {
    return runOperation(cc::kCCDecrypt, data, alg, key, std::nullopt, 0, status);
}
