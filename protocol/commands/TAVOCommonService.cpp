/*
 * Builds and sends router commands over one of two channels fixed when the service is made. The
 * cloud channel posts the command's pairs in the clear to the cloud base URL plus the command's
 * path. The local channel posts to the local base URL a body of encrypted JSON, with its wrapped
 * key alongside. Every sending method funnels into send(), which resolves the URL, body, headers
 * and response serializer, builds a plain GET or POST, a multipart form or a ranged download, and
 * wraps the callbacks so that a parser decides success and each failure arrives as a TAVOError.
 * Progress and resume reporting are attached through a BeforeQueued hook before the operation is
 * queued.
 */
#include "protocol/commands/TAVOCommonService.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/AppInfoUtility.h"
#include "core/crypto/DataBase64.h"
#include "core/crypto/DataCommonCryptor.h"
#include "core/crypto/RandomPrintableBytes.h"
#include "core/crypto/TAVOEncryptUtility.h"
#include "core/errors/TAVOErrorSystemManager.h"
#include "core/records/TAVOAccountModel.h"
#include "core/records/TAVORouterManager.h"
#include "core/records/TAVORouterModel.h"
#include "core/services/TAVOAccountFacade.h"
#include "net/http/TNHTTPRequestOperationManager.h"
#include "net/http/TNJSONResponseSerializer.h"
#include "net/http/TNStreamingMultipartFormData.h"
#include "net/json/JetJsonSerializing.h"
#include "platform/foundation/DispatchQueue.h"
#include "protocol/TAVOAppInfoProvider.h"
#include "protocol/commands/TAVOCommandDownloadOperation.h"
#include "protocol/commands/TAVOCommandTrustPolicy.h"
#include "protocol/commands/TAVOUploadFileCommand.h"
#include "protocol/commands/TNTAVOJSONResponseSerializer.h"
#include "protocol/requests/TAVOHttpDataRequest.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows the router manager's view of the current router at the moment of the call,
// and each call makes a new service.
std::shared_ptr<TAVOCommonService> TAVOCommonService::ordaneService() {
    return serviceWithType(TAVORouterManager::shareInstance()->isLocalRouter() ? Local : Cloud);
}
std::shared_ptr<TAVOCommonService> TAVOCommonService::localService() { return serviceWithType(Local); }
std::shared_ptr<TAVOCommonService> TAVOCommonService::remoteService() { return serviceWithType(Cloud); }
std::shared_ptr<TAVOCommonService> TAVOCommonService::serviceWithType(int type) {
    return std::shared_ptr<TAVOCommonService>(new TAVOCommonService(type));
}

ns::Data TAVOCommonService::generateRandomKeyData(std::size_t length) { return randomPrintableBytes(length, 60, 65); }

std::string TAVOCommonService::getReqUrl(const TAVOCommand& command) const {
    // For the cloud, the path follows the base URL and a slash. The local channel ignores the
    // path, because the command travels in the body as "cmd". Any other type gives "", which
    // send() reports as a param error.
    if (type_ == Cloud) return TAVOHttpDataRequest::cloudBaseURL() + "/" + command.url();
    if (type_ == Local) return TAVORemoteHttpDataRequest::localBaseURL();
    return "";
}

ns::Dictionary TAVOCommonService::getReqHeader(const TAVOCommand& command) const {
    ns::Dictionary headers = commonHeaders();
    headers.addEntries(command.headers());
    return headers;
}

ns::Dictionary TAVOCommonService::commonBodys() const {
    // Every body carries the platform and the app version code, and the phone identifier and
    // router id only when they are non-empty. Local bodies add the router's ticket and cloud
    // bodies the account's qt, both read from the facade when the body is built.
    ns::Dictionary pairs{{"plat", "iphone"}, {"versioncode", TAVOAppInfoProvider::currentAppVersionCode()}};
    if (auto mac = AppInfoUtility::uniqueueIdentifier(); !mac.empty()) pairs.set("user_mac", mac);
    auto facade = TAVOAccountFacade::shared();
    auto router = facade ? facade->currentRouter() : nullptr;
    if (router && !router->router_id.empty()) pairs.set("router_id", router->router_id);
    if (type_ == Local) {
        if (router && !router->ticket.empty()) pairs.set("ticket", router->ticket);
    } else if (type_ == Cloud) {
        auto account = facade ? facade->currentAccountData() : nullptr;
        if (account && !account->qt().empty()) pairs.set("qt", account->qt());
    }
    return pairs;
}

std::string TAVOCommonService::getKeyValue() const {
    // The AES key is wrapped by TAVOEncode and then Base64-encoded; a failed wrap gives an empty
    // key value rather than stopping the send.
    auto wrapped = TAVOEncryptUtility::TAVOEncode(aes128KeyData_);
    return wrapped ? base64Encoding(*wrapped) : std::string();
}

std::string TAVOCommonService::getDataValue(const ns::Dictionary& pairs) const {
    // The pairs are turned into JSON, encrypted under the service key and Base64-encoded; if
    // serialization or encryption fails, the data value is "".
    const ns::Value json = JSONString(ns::Value(pairs));
    if (!json.isString()) return "";
    auto cipher = KXAES256EncryptedDataUsingKey(ns::Data::fromString(json.asString()), CipherKey(aes128KeyData_));
    return cipher ? base64Encoding(*cipher) : std::string();
}

ns::Dictionary TAVOCommonService::getReqBody(const TAVOCommand& command) const {
    // An unknown channel gets no body; send() has already stopped on its empty URL before calling
    // here.
    if (type_ != Cloud && type_ != Local) return {};
    ns::Dictionary pairs = commonBodys();
    if (const ns::Dictionary own = command.bodys(); !own.empty()) pairs.addEntries(own);
    // Cloud bodies go in the clear. The local channel's "cmd" goes inside the encrypted pairs, so
    // the router reads the command name only after decrypting.
    if (type_ == Cloud) return pairs;
    pairs.set("cmd", command.cmd());
    // Raw Base64 texts: the form serializer escapes each value once and the
    // router unescapes once.
    return ns::Dictionary{{"data", getDataValue(pairs)}, {"key", getKeyValue()}};
}

TNHTTPRequestOperationPtr TAVOCommonService::sendCommand(const TAVOCommandPtr& command, int mode,
                                                         const TAVOParserPtr& parser, Success success, Failure failure) {
    return send(command, nullptr, mode, parser, std::move(success), std::move(failure), false);
}

TNHTTPRequestOperationPtr TAVOCommonService::sendCommandConstuctUploadStreamBody(
    const TAVOCommandPtr& command, const TNHTTPRequestSerializer::ConstructingBody& body, int mode,
    const TAVOParserPtr& parser, Success success, Failure failure) {
    return send(command, body ? &body : nullptr, mode, parser, std::move(success), std::move(failure), false);
}

TNHTTPRequestOperationPtr TAVOCommonService::send(const TAVOCommandPtr& command,
                                                  const TNHTTPRequestSerializer::ConstructingBody* body, int mode,
                                                  const TAVOParserPtr& parser, Success success, Failure failure,
                                                  bool rangedDownload, const BeforeQueued& beforeQueued) {
    auto errors = TAVOErrorSystemManager::sharedManager();
    const std::string url = command ? getReqUrl(*command) : std::string();
    // A null command or an unknown channel ends here. Failure hears a system-type error with code
    // -2 before send returns, and no operation is made.
    if (url.empty()) {
        if (failure)
            failure(TAVOError::errorWithType(TAVOErrorTypeSystem, -2, "param error", ns::Error::create("param error", -2)));
        return nullptr;
    }
    const ns::Dictionary parameters = getReqBody(*command);
    auto manager = TNHTTPRequestOperationManager::manager();
    // The cloud gets the carried-certificate trust rule and plain JSON, with text types accepted
    // as well. The local channel gets a serializer holding the service key so that it can decrypt
    // the reply; only ranged downloads also demand a success status.
    if (type_ == Cloud) {
        manager->securityPolicy = TAVOCommandTrustPolicy::create();
        manager->responseSerializer->acceptableContentTypes =
            std::set<std::string>{"application/json", "text/json", "text/javascript", "text/plain"};
    } else {
        auto serializer = TNTAVOJSONResponseSerializer::serializer();
        serializer->aes128KeyData = aes128KeyData_;
        serializer->requiresSuccessStatus = rangedDownload;
        manager->responseSerializer = serializer;
    }
    // Each header value is set as its string form.
    for (const auto& [field, value] : getReqHeader(*command)) manager->requestSerializer->setValue(value.stringValue(), field);

    // The manager lives until the operation has answered; the holder is
    // emptied there so nothing keeps the pair alive afterwards.
    auto keep = std::make_shared<TNHTTPRequestOperationManagerPtr>(manager);
    const bool local = type_ == Local;
    auto onSuccess = [keep, parser, success, failure, local, rangedDownload](const TNHTTPRequestOperationPtr&,
                                                                             const ns::Value& reply) {
        keep->reset();
        auto errors = TAVOErrorSystemManager::sharedManager();
        TAVOErrorPtr error;
        // A local reply that neither decrypts nor parses as JSON arrives as nil. A ranged download
        // is exempt, because its bytes went to the output stream rather than into the reply.
        if (local && !rangedDownload && reply.isNil()) {
            // Neither encrypted nor plain JSON: the reply cannot be read.
            error = errors->getErrorOfType(TAVOErrorTypeParse, 300002, TAVOLocalizedString("aarchitecture error parse error"));
        } else if (!parser || parser->parseResponse(reply)) {
            if (success) success(parser ? parser->result : ns::Value());
            return;
        } else {
            error = parser->error;
        }
        // Unreadable replies and parser failures go through the error system before failure hears
        // them, while transport failures below are only converted.
        errors->handleError(error);
        if (failure) failure(error);
    };
    auto onFailure = [keep, failure](const TNHTTPRequestOperationPtr&, const ns::ErrorPtr& error) {
        keep->reset();
        auto converted = TAVOErrorSystemManager::sharedManager()->transferSystemError(error);
        if (failure) failure(converted);
    };

    TNHTTPRequestOperationPtr operation;
    if (body) {
        // Given its progress before it is queued: a small body can be on the
        // wire, and its report passed by, before the caller gets the operation.
        auto request = manager->requestSerializer->multipartFormRequestWithMethod(
            "POST", manager->resolvedURLString(url), ns::Value(parameters), *body, nullptr);
        operation = manager->HTTPRequestOperationWithRequest(request, onSuccess, onFailure);
        if (beforeQueued) beforeQueued(operation);
        manager->operationQueue->addOperation(operation);
    } else if (rangedDownload) {
        // Mode 1 means GET and any other mode means POST, here as in the plain branches below.
        auto request = manager->requestSerializer->requestWithMethod(mode == 1 ? "GET" : "POST", url, ns::Value(parameters));
        auto download = TAVOCommandDownloadOperation::create(request);
        download->setResponseSerializer(manager->responseSerializer);
        download->securityPolicy = manager->securityPolicy;
        download->setCompletionBlockWithSuccess(onSuccess, onFailure);
        if (beforeQueued) beforeQueued(download);
        // Queued on the next turn of the main loop: the caller points the
        // operation's output stream at the target file right after this
        // returns, and no byte may arrive before it has.
        auto queue = manager->operationQueue;
        dispatch::Queue::main()->async([queue, download] { queue->addOperation(download); });
        operation = download;
    } else if (mode == 1) {
        operation = manager->GET(url, ns::Value(parameters), onSuccess, onFailure);
    } else {
        operation = manager->POST(url, ns::Value(parameters), onSuccess, onFailure);
    }
    // For a ranged download, the returned operation is not queued yet.
    return operation;
}

TNHTTPRequestOperationPtr TAVOCommonService::resumeDownloadFile(const TAVOCommandPtr& command, int mode,
                                                                const TAVOParserPtr& parser, Success success,
                                                                Failure failure, ResumeProgress resumeProgress) {
    // Resume progress is set in the BeforeQueued hook, so it is in place before the download is
    // queued on the next turn.
    BeforeQueued reportResume;
    if (resumeProgress)
        reportResume = [resumeProgress = std::move(resumeProgress)](const TNHTTPRequestOperationPtr& operation) {
            operation->setResumeDownloadProgressBlock(resumeProgress);
        };
    return send(command, nullptr, mode, parser, std::move(success), std::move(failure), true, reportResume);
}

TNHTTPRequestOperationPtr TAVOCommonService::resumeUploadFile(ns::Data data,
                                                              const std::shared_ptr<TAVOUploadFileCommand>& command, int,
                                                              const TAVOParserPtr& parser, Success success,
                                                              Failure failure) {
    // An empty file name adds no file part, so the form carries only the parameters. A null
    // command never reaches the form, because send() stops it first.
    const std::string fileName = command ? command->fileName : std::string();
    // The form is built once, inside send(), before this returns: the part
    // takes the bytes over. A file's upload is a run of 1 MiB pieces, and a
    // copy here held each piece twice over while it was sent.
    TNHTTPRequestSerializer::ConstructingBody body = [&data, fileName](TNStreamingMultipartFormData& form) {
        if (!fileName.empty()) form.appendPartWithFileData(std::move(data), "file", fileName, "application/octet-stream");
    };
    // Always a POST form, mode 0.
    return sendCommandConstuctUploadStreamBody(command, body, 0, parser, std::move(success), std::move(failure));
}

TAVOCommonService::BeforeQueued TAVOCommonService::reportingProgress(bool upload, Progress progress) {
    // Without a progress handler there is no hook, so send() skips the hook call.
    if (!progress) return nullptr;
    return [upload, progress = std::move(progress)](const TNHTTPRequestOperationPtr& operation) {
        // The operation already reports on the main queue, so the caller's
        // progress runs there too.
        auto chained = [progress](std::int64_t bytes, std::int64_t total, std::int64_t expected) {
            // Reports whose expected size is not positive are dropped; for example (1024, 1024, 0)
            // never reaches the caller.
            if (expected > 0) progress(bytes, total, expected);
        };
        if (upload)
            operation->setUploadProgressBlock(chained);
        else
            operation->setDownloadProgressBlock(chained);
    };
}

TNHTTPRequestOperationPtr TAVOCommonService::downloadFileCommand(const TAVOCommandPtr& command, int mode,
                                                                 const TAVOParserPtr& parser, Success success,
                                                                 Failure failure, Progress progress) {
    // Takes the ranged-download path, with the download-progress hook set before the operation is
    // queued on the next main-loop turn.
    return send(command, nullptr, mode, parser, std::move(success), std::move(failure), true,
                reportingProgress(false, std::move(progress)));
}

TNHTTPRequestOperationPtr TAVOCommonService::uploadFile(const ns::Data& data, const TAVOCommandPtr& command, int mode,
                                                        const TAVOParserPtr& parser, Success success, Failure failure,
                                                        Progress progress) {
    // Used within send() only: no copy of the bytes.
    TNHTTPRequestSerializer::ConstructingBody body = [&data](TNStreamingMultipartFormData& form) {
        // The bytes go as a form field named "file" with no file name or content type, unlike the
        // file part that resumeUploadFile builds.
        form.appendPartWithFormData(data, "file");
    };
    return send(command, &body, mode, parser, std::move(success), std::move(failure), false,
                reportingProgress(true, std::move(progress)));
}
