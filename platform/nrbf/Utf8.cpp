/*
 * Walks a string once, in blocks of eight ASCII bytes and then one code point at a time, and
 * returns false at the first malformed sequence. An empty string passes.
 */
#include "platform/nrbf/Utf8.h"

#include <cstdint>
#include <cstring>

namespace platform::nrbf {

bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    // Save files are nearly all ASCII: skip it eight bytes at a time.
    while (n - i >= 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        // The first block with a high bit set ends the fast path; the loop below handles the rest.
        if (word & 0x8080808080808080ull) break;
        i += 8;
    }
    while (i < n) {
        auto c = static_cast<uint8_t>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xe0) == 0xc0) {
            len = 2;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            len = 3;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes require,
        // and is refused.
        if (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += len;
    }
    return true;
}

}  // namespace platform::nrbf
