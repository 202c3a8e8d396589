#include "core/crypto/RandomPrintableBytes.h"

#include <vector>

#include "platform/crypto/Random.h"

ns::Data randomPrintableBytes(std::size_t count, std::uint32_t modulus, std::uint8_t offset) {
    ns::Data bytes = ns::Data::withLength(count);
    if (count == 0) return bytes;
    if (modulus == 0) modulus = 1;
    // Every byte still comes from a 32-bit number of its own, all drawn in
    // one call (a session key per request made one call a byte a tenth of
    // the request's own time).
    std::vector<std::uint32_t> numbers(count);
    cc::random32s(numbers.data(), count);
    for (std::size_t i = 0; i < count; ++i)
        bytes.mutableBytes()[i] = static_cast<std::uint8_t>(numbers[i] % modulus + offset);
    return bytes;
}
