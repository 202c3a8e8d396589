/*
 * Builds and reads the catalogue's requests on two channels, chosen by isLocal. On the cloud
 * channel, generateURL and generateBody give a path of module and call names and a percent-encoded
 * form body: the sorted parameters, then the common pairs. On the local channel the URL is fixed.
 * The parameters, the provider's extras and "cmd" are sent as JSON, encrypted under a fresh
 * 16-byte key kept in aes128Key_, with that key RSA-wrapped under the embedded router key.
 * parseNewData runs when the transfer ends, so a local request must have built its body first: the
 * stored key is the only one that can decrypt the reply.
 */
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

#include <exception>
#include <memory>
#include <mutex>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/DataBase64.h"
#include "core/crypto/DataCommonCryptor.h"
#include "core/crypto/CommonUtility.h"
#include "core/crypto/RSABlocks.h"
#include "core/crypto/RouterPublicKey.h"
#include "core/crypto/StringAddition.h"
#include "core/errors/TAVOErrorSystemManager.h"
#include "net/json/TinyJson.h"
#include "platform/foundation/Bundle.h"
#include "protocol/TAVOAppInfoProvider.h"

namespace {

// The text form a value takes in a form body: numbers in decimal, text as it is.
std::string formText(const ns::Value& value) {
    // Strings and numbers give their plain text, so 5 becomes "5". Dictionaries, arrays and other
    // kinds fall back to their description text.
    if (value.isString() || value.isNumber()) return value.stringValue();
    return value.description();
}

// The embedded public key, read once it can be read: it never changes, and
// reading PEM text costs more than the wrap itself.
EVP_PKEY* routerKey() {
    // The mutex makes the one-time load happen once across threads. If createRSAFromPEM fails, key
    // stays empty and the next call tries again.
    static std::mutex mutex;
    static RSAKey key;
    std::lock_guard<std::mutex> lock(mutex);
    if (!key) key = createRSAFromPEM(routerPublicKeyPEM(), kRSAPublicKey);
    return key.get();
}

// That key made ready for encrypting on this thread: preparing OpenSSL's
// context for it cost several times the wrap itself, with every request.
RSAPublicEncryptor* routerKeyEncryptor() {
    // Each thread builds its own encryptor on first use and keeps it. Null comes back when the key
    // cannot be loaded or the encryptor is not ready, and encryptBody then gives no body.
    thread_local std::unique_ptr<RSAPublicEncryptor> encryptor;
    if (!encryptor) {
        EVP_PKEY* key = routerKey();
        if (!key) return nullptr;
        encryptor = std::make_unique<RSAPublicEncryptor>(key);
    }
    return encryptor->isReady() ? encryptor.get() : nullptr;
}

}  // namespace

std::string TAVORemoteHttpDataRequest::localBaseURL() {
    // The host is a deployment setting with "router.keelbox.lan" as its fallback, so builds can
    // point at another router name without code changes.
    return "http://" + ns::Bundle::deploymentValue("RouterLocalHost", "router.keelbox.lan") + "/home1/";
}

std::string TAVORemoteHttpDataRequest::generateURL() {
    // Local requests all share this one URL; which call is meant travels as "cmd" inside the
    // encrypted body instead.
    if (isLocal()) return localBaseURL();
    return cloudBaseURL() + "/" + moduleNameForAPI() + "/" + concreteNameForAPI();
}

ns::Dictionary TAVORemoteHttpDataRequest::commonInfo() {
    // The provider's dictionary is used whole when it gives one. Otherwise only the platform and
    // the app's version code are sent.
    if (auto provider = commonInfoProvider())
        if (auto info = provider->commonInfo()) return *info;
    return ns::Dictionary{{"plat", "iphone"}, {"versioncode", TAVOAppInfoProvider::currentAppVersionCode()}};
}

std::optional<ns::Dictionary> TAVORemoteHttpDataRequest::localRequestParam() {
    if (auto provider = commonInfoProvider()) return provider->localRequestInfo();
    return std::nullopt;
}

std::string TAVORemoteHttpDataRequest::formBody(const ns::Dictionary& param, const ns::Dictionary& common) {
    // Keys and values are escaped once, so that "&" and "=" inside a value
    // cannot split or forge pairs; the server decodes once.
    std::string body;
    // Parameter keys are sorted, then the common pairs follow, and every pair ends with "&". For
    // example {b:2, a:1} with {plat:iphone} gives "a=1&b=2&plat=iphone&", trailing "&" included.
    for (const auto& key : param.sortedKeys()) body += URLEncode(key) + "=" + URLEncode(formText(param[key])) + "&";
    for (const auto& [key, value] : common) body += URLEncode(key) + "=" + URLEncode(formText(value)) + "&";
    return body;
}

std::optional<ns::Data> TAVORemoteHttpDataRequest::encryptBody(const std::string& json) {
    // A new key on every call replaces the last one, so only the most recent body's key can
    // decrypt a reply.
    aes128Key_ = CommonUtility::randomData(16);
    auto cipher = KXAES256EncryptedDataUsingKey(ns::Data::fromString(json), CipherKey(aes128Key_));
    std::vector<std::uint8_t> wrapped;
    RSAPublicEncryptor* encryptor = routerKeyEncryptor();
    // Any failure yields no body: AES failing, no encryptor, RSA failing, or an empty wrap.
    if (!cipher || !encryptor || !encryptor->encrypt(aes128Key_.bytes(), aes128Key_.length(), wrapped) || wrapped.empty())
        return std::nullopt;
    const std::string body =
        "data=" + URLEncode(base64Encoding(*cipher)) + "&" + "key=" + URLEncode(base64Encoding(ns::Data(std::move(wrapped))));
    return ns::Data::fromString(body);
}

std::optional<ns::Data> TAVORemoteHttpDataRequest::generateBody() {
    if (!isLocal()) {
        // A cloud request whose parameter is not a dictionary sends no body at all.
        if (!param().isDictionary()) return std::nullopt;
        return ns::Data::fromString(formBody(param().asDictionary(), commonInfo()));
    }
    ns::Dictionary body;
    if (param().isDictionary()) body = param().asDictionary();
    if (auto extra = localRequestParam()) body.addEntries(*extra);
    // "cmd" is set after the parameters and extras, so it takes the place of any "cmd" they
    // carried.
    body.set("cmd", moduleNameForAPI() + "." + concreteNameForAPI());
    const ns::Value json = JSONRepresentation(ns::Value(std::move(body)));
    // If JSON encoding fails or gives empty text, the request goes without a body instead of
    // encrypting nothing.
    if (!json.isString() || json.asString().empty()) return std::nullopt;
    return encryptBody(json.asString());
}

void TAVORemoteHttpDataRequest::parseNewData(const TAVODataParserPtr& parser) {
    auto errors = TAVOErrorSystemManager::sharedManager();
    TAVOErrorPtr failure;
    ns::Value result;
    try {
        // A transport error is judged before any body, and cleared once turned into a TAVOError so
        // it cannot affect a later parse.
        if (error()) {
            failure = errors->transferSystemError(error());
            clearError();
        } else {
            if (isLocal()) {
                const std::string_view text(reinterpret_cast<const char*>(data().bytes()), data().length());
                // If Base64 decoding or decryption fails, or no key was made, the body stays as
                // received and the parser sees the raw text.
                if (auto cipher = KXBase64DecodeToData(text); cipher && !aes128Key_.empty())
                    if (auto plain = KXDecryptedAES256DataInPlace(std::move(*cipher), CipherKey(aes128Key_)))
                        setData(std::move(*plain));
            }
            if (parser) parser->parseNewData(data());
            // The body is dropped once parsed, success or not.
            setData(ns::Data());
            // errorInfo wins over dataInfo. With no parser, the request succeeds with a nil
            // result.
            if (parser && parser->errorInfo)
                failure = parser->errorInfo;
            else if (parser)
                result = parser->dataInfo;
        }
    } catch (const std::exception&) {
        // Whatever a parser throws becomes the parse error 300003, and the partial body is
        // discarded.
        setData(ns::Data());
        failure = errors->getErrorOfType(TAVOErrorTypeParse, 300003, TAVOLocalizedString("aarchitecture error parse error"));
    }
    // Each call reports exactly one outcome: failure or success.
    if (failure)
        requestFailedWithTAVOError(failure);
    else
        requestSucceesfully(result);
}
