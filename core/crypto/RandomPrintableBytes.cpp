#include "core/crypto/RandomPrintableBytes.h"

#include <cstdlib>
#include <vector>

#include "platform/crypto/Random.h"
#include "platform/foundation/Log.h"

ns::Data randomPrintableBytes(std::size_t count, std::uint32_t modulus, std::uint8_t offset) {
    ns::Data bytes = ns::Data::withLength(count);
    if (count == 0) return bytes;
    if (modulus == 0) modulus = 1;
    // Every byte still comes from a 32-bit number of its own; they are drawn
    // in one call because each call into the generator costs far more than
    // the bytes it gives (a session key per request made this a tenth of the
    // request's own time).
    std::vector<std::uint32_t> numbers(count);
    if (cc::randomGenerateBytes(numbers.data(), count * sizeof(std::uint32_t)) != cc::kCCSuccess) {
        ns::logWarning("the random generator failed");
        std::abort();  // as cc::random32: no key from predictable bytes
    }
    for (std::size_t i = 0; i < count; ++i)
        bytes.mutableBytes()[i] = static_cast<std::uint8_t>(numbers[i] % modulus + offset);
    return bytes;
}
