#include "platform/crypto/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

#include "platform/foundation/Log.h"

namespace cc {

CryptorStatus randomGenerateBytes(void* bytes, std::size_t count) {
    // Straight from the kernel's generator: every request draws a session
    // key, and OpenSSL's generator, cold after a reply has been parsed, cost
    // about twenty microseconds a draw against a few for the system call.
    auto* out = static_cast<unsigned char*>(bytes);
    while (count > 0) {
        const ssize_t n = ::getrandom(out, count, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return kCCRNGFailure;
        out += n;
        count -= static_cast<std::size_t>(n);
    }
    return kCCSuccess;
}

void random32s(std::uint32_t* numbers, std::size_t count) {
    if (randomGenerateBytes(numbers, count * sizeof *numbers) != kCCSuccess) {
        ns::logWarning("the random generator failed");
        std::abort();
    }
}

std::uint32_t random32() {
    std::uint32_t r = 0;
    random32s(&r, 1);
    return r;
}

}  // namespace cc
