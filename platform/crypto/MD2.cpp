#include "platform/crypto/MD2.h"

#include <algorithm>
#include <cstring>

namespace cc {

namespace {

// The permutation of 0..255 built from the digits of pi (RFC 1319, 3.2).
constexpr std::uint8_t kPiSubst[256] = {
    41,  46,  67,  201, 162, 216, 124, 1,   61,  54,  84,  161, 236, 240, 6,   19,  98,  167, 5,   243,
    192, 199, 115, 140, 152, 147, 43,  217, 188, 76,  130, 202, 30,  155, 87,  60,  253, 212, 224, 22,
    103, 66,  111, 24,  138, 23,  229, 18,  190, 78,  196, 214, 218, 158, 222, 73,  160, 251, 245, 142,
    187, 47,  238, 122, 169, 104, 121, 145, 21,  178, 7,   63,  148, 194, 16,  137, 11,  34,  95,  33,
    128, 127, 93,  154, 90,  144, 50,  39,  53,  62,  204, 231, 191, 247, 151, 3,   255, 25,  48,  179,
    72,  165, 181, 209, 215, 94,  146, 42,  172, 86,  170, 198, 79,  184, 56,  210, 150, 164, 125, 182,
    118, 252, 107, 226, 156, 116, 4,   241, 69,  157, 112, 89,  100, 113, 135, 32,  134, 91,  207, 101,
    230, 45,  168, 2,   27,  96,  37,  173, 174, 176, 185, 246, 28,  70,  97,  105, 52,  64,  126, 15,
    85,  71,  163, 35,  221, 81,  175, 58,  195, 92,  249, 206, 186, 197, 234, 38,  44,  83,  13,  110,
    133, 40,  132, 9,   211, 223, 205, 244, 65,  129, 77,  82,  106, 220, 55,  200, 108, 193, 171, 250,
    36,  225, 123, 8,   12,  189, 177, 74,  120, 136, 149, 139, 227, 99,  232, 109, 233, 203, 213, 254,
    59,  0,   29,  57,  242, 239, 183, 14,  102, 88,  208, 228, 166, 119, 114, 248, 235, 117, 75,  10,
    49,  68,  80,  180, 143, 237, 31,  26,  219, 153, 141, 51,  159, 17,  131, 20,
};

}  // namespace

void MD2::processBlock(const std::uint8_t* block) {
    // Mix the block into the 48-byte state: 18 rounds over state, block and
    // their XOR.
    for (std::size_t j = 0; j < kBlock; ++j) {
        state_[kBlock + j] = block[j];
        state_[2 * kBlock + j] = static_cast<std::uint8_t>(block[j] ^ state_[j]);
    }
    std::uint8_t t = 0;
    for (unsigned round = 0; round < 18; ++round) {
        for (auto& x : state_) t = x ^= kPiSubst[t];
        t = static_cast<std::uint8_t>(t + round);
    }
    // Running checksum: each byte XORs the substitution of block byte and the
    // previous checksum byte into its place (the reference code's reading).
    for (std::size_t j = 0; j < kBlock; ++j) {
        checksum_[j] ^= kPiSubst[block[j] ^ lastChecksumByte_];
        lastChecksumByte_ = checksum_[j];
    }
}

void MD2::update(const void* data, std::size_t length) {
    const auto* in = static_cast<const std::uint8_t*>(data);
    while (length > 0) {
        const std::size_t take = std::min(length, kBlock - buffered_);
        std::memcpy(buffer_.data() + buffered_, in, take);
        buffered_ += take;
        in += take;
        length -= take;
        if (buffered_ == kBlock) {
            processBlock(buffer_.data());
            buffered_ = 0;
        }
    }
}

void MD2::final(unsigned char* digestOut) {
    // Pad with i bytes of value i (1..16) to a whole block, then digest the
    // checksum as one more block.
    const auto pad = static_cast<std::uint8_t>(kBlock - buffered_);
    std::uint8_t padding[kBlock];
    std::memset(padding, pad, sizeof padding);
    update(padding, pad);
    const auto checksum = checksum_;
    processBlock(checksum.data());
    std::memcpy(digestOut, state_.data(), kDigestLength);
}

}  // namespace cc
