/*
 * Registers fixed answers on an owned HttpServer and counts requests per path from that server's
 * log; delays are the server's per-path faults.
 */
#include "emulator/ImageHost.h"

#include "emulator/SampleImages.h"

namespace emulator {

std::string ImageHost::addPNG(const std::string& path, int width, int height, std::uint8_t red, std::uint8_t green,
                              std::uint8_t blue) {
    std::string png = solidPNG(width, height, red, green, blue);
    // The route is stored under "*", so any method at this path gets the image; the bytes are
    // returned so a test can compare them with what it received.
    addBytes(path, png, "image/png");
    return png;
}

std::string ImageHost::addJPEG(const std::string& path, int width, int height, std::uint8_t red, std::uint8_t green,
                               std::uint8_t blue) {
    std::string jpeg = solidJPEG(width, height, red, green, blue);
    addBytes(path, jpeg, "image/jpeg");
    return jpeg;
}

std::string ImageHost::addHTML(const std::string& path, const std::string& html) {
    addBytes(path, html, "text/html; charset=utf-8");
    return html;
}

void ImageHost::addBytes(const std::string& path, const std::string& body, const std::string& contentType,
                         int status) {
    // Body, type and status are captured by value, so the route keeps its own copy after the
    // caller's strings are gone.
    server_.route("*", path, [body, contentType, status](const LoggedRequest&, Reply& reply) {
        reply.status = status;
        reply.contentType = contentType;
        reply.body = body;
    });
}

void ImageHost::setDelay(const std::string& path, double seconds) {
    // Zero or less clears the path's fault, including one set through server(). A positive delay
    // replaces any earlier fault for requests logged from now on.
    if (seconds <= 0)
        server_.clearFault(path);
    else
        server_.setFault(path, Fault::delayed(seconds));
}

std::size_t ImageHost::requestCount(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& entry : server_.log().entries())
        if (entry.path == path) ++count;
    return count;
}

std::size_t ImageHost::answeredCount(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& entry : server_.log().entries())
        if (entry.path == path && entry.outcome != LoggedRequest::Outcome::Pending) ++count;
    return count;
}

}  // namespace emulator
