// The plain-run scanner's word and register paths against the byte-by-byte
// reading, on texts where every stop byte and its neighbours stand at every
// offset of the 8- and 16-byte blocks, and where no stop comes at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/json/JsonPlainRun.h"

namespace {

template <bool kStopAtNonAscii>
void expectAllPathsAgree(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const auto* expected = jsonscan::skipPlainBytes<kStopAtNonAscii>(p, end);
    EXPECT_EQ(jsonscan::skipPlainRunByWords<kStopAtNonAscii>(p, end), expected) << text.size();
#if defined(__SSE2__)
    EXPECT_EQ(jsonscan::skipPlainRunBySse2<kStopAtNonAscii>(p, end), expected) << text.size();
#endif
    EXPECT_EQ(jsonscan::skipPlainRun<kStopAtNonAscii>(p, end), expected) << text.size();
}

}  // namespace

TEST(JsonPlainRun, EveryPathFindsTheFirstStopAtEveryOffset) {
    // Stops, and the bytes either side of each stop class's border.
    const std::vector<unsigned char> probes = {'"', '\\', 0x00, 0x1F, 0x20, 0x21, 0x5B, 0x5D, 0x7F, 0x80, 0xA2, 0xDC, 0xFF};
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'a');
        expectAllPathsAgree<true>(plain);
        expectAllPathsAgree<false>(plain);
        for (std::size_t at = 0; at < length; ++at) {
            for (unsigned char probe : probes) {
                std::string text = plain;
                text[at] = static_cast<char>(probe);
                // A second stop later on must not be taken for the first.
                if (at + 3 < length) text[at + 3] = '"';
                expectAllPathsAgree<true>(text);
                expectAllPathsAgree<false>(text);
            }
        }
    }
}

TEST(JsonPlainRun, NonAsciiBytesStopOnlyTheReadersThatCheckThem) {
    const std::string text = "caf\xC3\xA9 and more text\"";
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    EXPECT_EQ(jsonscan::skipPlainRun<true>(p, end) - p, 3);
    EXPECT_EQ(jsonscan::skipPlainRun<false>(p, end) - p, static_cast<long>(text.size() - 1));
}
