/*
 * Builds a multipart form body that is streamed rather than assembled in memory. Each append call
 * turns its arguments into a TNHTTPBodyPart that shares this builder's encoding and random
 * boundary, then adds it to the body stream. File URL parts are checked and sized when they are
 * appended, and stream parts take the length the caller gives. Parts are appended first and the
 * form is finalized last; finalizing attaches the stream to the request along with its
 * Content-Type and exact Content-Length.
 */
#include "net/http/TNStreamingMultipartFormData.h"

#include <openssl/rand.h>

#include <cstdio>
#include <map>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/StringUtils.h"

namespace {

// Eight random bytes are read as two 32-bit words and printed as sixteen uppercase hex digits
// after "Boundary+".
std::string randomBoundary() {
    std::uint32_t words[2] = {0, 0};
    RAND_bytes(reinterpret_cast<unsigned char*>(words), sizeof words);
    char text[64];
    std::snprintf(text, sizeof text, "Boundary+%08X%08X", words[0], words[1]);
    return text;
}

// The reason is localized from the "TAVONetworking" table and stored as the failure reason, with
// kURLErrorBadURL as the code in the request serialization domain.
ns::ErrorPtr requestError(const std::string& reason) {
    std::string text = ns::localizedStringFromTable(reason, "TAVONetworking");
    ns::Dictionary info;
    info.set(ns::kLocalizedFailureReasonErrorKey, text);
    return ns::Error::create(TNURLRequestSerializationErrorDomain, ns::kURLErrorBadURL, info);
}

}  // namespace

std::shared_ptr<TNStreamingMultipartFormData> TNStreamingMultipartFormData::create(ns::MutableURLRequest request,
                                                                                   ns::StringEncoding encoding) {
    return std::shared_ptr<TNStreamingMultipartFormData>(new TNStreamingMultipartFormData(std::move(request), encoding));
}

TNStreamingMultipartFormData::TNStreamingMultipartFormData(ns::MutableURLRequest request, ns::StringEncoding encoding)
    : request_(std::move(request)),
      stringEncoding_(encoding),
      boundary_(randomBoundary()),
      bodyStream_(TNMultipartBodyStream::create(encoding)) {}

// Escapes one character at a time, so a"b followed by CR becomes "a%22b%0D" with the surrounding
// quotes added.
std::string TNStreamingMultipartFormData::quotedParameter(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return "\"" + out + "\"";
}

std::string TNStreamingMultipartFormData::MIMETypeForPathExtension(const std::string& extension) {
    static const std::map<std::string, std::string> types = {
        {"txt", "text/plain"},        {"html", "text/html"},        {"htm", "text/html"},
        {"css", "text/css"},          {"csv", "text/csv"},          {"xml", "text/xml"},
        {"json", "application/json"}, {"js", "application/javascript"}, {"pdf", "application/pdf"},
        {"zip", "application/zip"},   {"gz", "application/x-gzip"}, {"tar", "application/x-tar"},
        {"png", "image/png"},         {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},         {"bmp", "image/bmp"},         {"tif", "image/tiff"},
        {"tiff", "image/tiff"},       {"ico", "image/x-icon"},      {"mp3", "audio/mpeg"},
        {"wav", "audio/x-wav"},       {"mp4", "video/mp4"},         {"mov", "video/quicktime"},
        {"plist", "application/x-plist"},
    };
    // The lookup ignores case, so "JPG" gives image/jpeg. An empty extension, such as the one used
    // when there is no URL, falls back to application/octet-stream.
    auto found = types.find(ns::str::asciiLowercase(extension));
    return found == types.end() ? "application/octet-stream" : found->second;
}

std::vector<TNHTTPBodyPart::Header> TNStreamingMultipartFormData::fileHeaders(const std::string& name,
                                                                             const std::string& fileName,
                                                                             const std::string& mimeType) {
    // Content-Disposition comes before Content-Type, and the part writes its headers in this
    // order.
    return {{"Content-Disposition",
             "form-data; name=" + quotedParameter(name) + "; filename=" + quotedParameter(fileName)},
            {"Content-Type", mimeType}};
}

// create() leaves the part in its opening-boundary phase with both boundary flags false. Only
// finalizing decides which part opens and which closes the form.
TNHTTPBodyPartPtr TNStreamingMultipartFormData::newPart(std::vector<TNHTTPBodyPart::Header> headers,
                                                        TNHTTPBodyPart::Body body, std::uint64_t length) const {
    auto part = TNHTTPBodyPart::create();
    part->stringEncoding = stringEncoding_;
    part->headers = std::move(headers);
    part->boundary = boundary_;
    part->body = std::move(body);
    part->bodyContentLength = length;
    return part;
}

bool TNStreamingMultipartFormData::appendPartWithFileURL(const ns::URLPtr& fileURL, const std::string& name,
                                                         ns::ErrorPtr* error) {
    // A null URL gets an empty file name and the generic type here; the full overload then rejects
    // it.
    std::string fileName = fileURL ? fileURL->lastPathComponent() : std::string();
    std::string mimeType = MIMETypeForPathExtension(fileURL ? fileURL->pathExtension() : std::string());
    return appendPartWithFileURL(fileURL, name, fileName, mimeType, error);
}

bool TNStreamingMultipartFormData::appendPartWithFileURL(const ns::URLPtr& fileURL, const std::string& name,
                                                         const std::string& fileName, const std::string& mimeType,
                                                         ns::ErrorPtr* error) {
    if (!fileURL || !fileURL->isFileURL()) {
        if (error) *error = requestError("Expected URL to be a file URL");
        return false;
    }
    auto fileManager = ns::FileManager::defaultManager();
    bool isDirectory = false;
    // A missing path and a directory both fail with the same error.
    if (!fileManager->fileExistsAtPath(fileURL->path(), &isDirectory) || isDirectory) {
        if (error) *error = requestError("File URL not reachable.");
        return false;
    }
    ns::ErrorPtr attributesError;
    auto attributes = fileManager->attributesOfItemAtPath(fileURL->path(), &attributesError);
    if (!attributes) {
        if (error) *error = attributesError;
        return false;
    }
    // The size is read once, at append time. If the file later ends short of this size, reading
    // the part fails; if the file grows, only this many bytes are sent.
    std::uint64_t size = (*attributes)["NSFileSize"].unsignedLongLongValue();
    bodyStream_->appendHTTPBodyPart(newPart(fileHeaders(name, fileName, mimeType), fileURL, size));
    return true;
}

void TNStreamingMultipartFormData::appendPartWithInputStream(const ns::InputStreamPtr& stream, const std::string& name,
                                                             const std::string& fileName, std::int64_t length,
                                                             const std::string& mimeType) {
    // A negative length is clamped to zero, so for example -1 declares an empty body. The part
    // then sends only its boundary and headers, and the stream is never read.
    bodyStream_->appendHTTPBodyPart(newPart(fileHeaders(name, fileName, mimeType), stream,
                                            static_cast<std::uint64_t>(std::max<std::int64_t>(length, 0))));
}

void TNStreamingMultipartFormData::appendPartWithFileData(ns::Data data, const std::string& name,
                                                          const std::string& fileName, const std::string& mimeType) {
    // The bytes are moved along the whole chain into the part, so nothing is copied.
    appendPartWithHeaders(fileHeaders(name, fileName, mimeType), std::move(data));
}

void TNStreamingMultipartFormData::appendPartWithFormData(const ns::Data& data, const std::string& name) {
    appendPartWithHeaders({{"Content-Disposition", "form-data; name=" + quotedParameter(name)}}, data);
}

void TNStreamingMultipartFormData::appendPartWithHeaders(const std::vector<TNHTTPBodyPart::Header>& headers,
                                                         ns::Data body) {
    // The length must be taken before the body is moved into newPart, because reading it after the
    // move would give the size of the moved-from object.
    const std::uint64_t length = body.length();
    bodyStream_->appendHTTPBodyPart(newPart(headers, std::move(body), length));
}

void TNStreamingMultipartFormData::throttleBandwidthWithPacketSize(std::size_t numberOfBytes, double delay) {
    // Only stores the packet size and delay on the body stream; any throttling happens while that
    // stream is read.
    bodyStream_->numberOfBytesInPacket = numberOfBytes;
    bodyStream_->delay = delay;
}

ns::MutableURLRequest TNStreamingMultipartFormData::requestByFinalizingMultipartFormData() {
    // A form with no parts leaves the request exactly as given, with no body stream and no
    // multipart headers.
    if (bodyStream_->isEmpty()) return request_;
    bodyStream_->setInitialAndFinalBoundaries();
    request_.setHTTPBodyStream(bodyStream_);
    request_.setValue("multipart/form-data; boundary=" + boundary_, "Content-Type");
    // This must come after the boundaries are set, because each part's length depends on its
    // flags. The first part's opening text drops its leading CRLF, and only the last part adds the
    // closing boundary.
    request_.setValue(std::to_string(bodyStream_->contentLength()), "Content-Length");
    return request_;
}
