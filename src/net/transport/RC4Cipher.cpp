/*
 * Shuffles a table of 256 bytes by the key, then keeps stirring it while drawing one key byte per
 * data byte. Both ends must therefore process the same number of bytes in the same order.
 */
#include "net/transport/RC4Cipher.h"

#include <numeric>

namespace DrelkClientLib {

RC4KeySizeException::RC4KeySizeException(int size)
    : std::invalid_argument("RC4Stream: invalid key size " + std::to_string(size)), size(size) {}

RC4Cipher::RC4Cipher(uint64_t key) : RC4Cipher(ByteWriter{}.UInt64(key).Data()) {}

RC4Cipher::RC4Cipher(ByteView key) {
    if (key.empty() || key.size() > s.size()) throw RC4KeySizeException{static_cast<int>(key.size())};
    std::iota(s.begin(), s.end(), uint8_t{0});
    uint8_t partner = 0;
    for (size_t index = 0; index < s.size(); ++index) {
        // The uint8_t sum wraps at 256, which keeps it a valid index.
        partner += s[index] + key[index % key.size()];
        std::swap(s[index], s[partner]);
    }
}

void RC4Cipher::XORKeyStream(std::span<uint8_t> bytes) {
    for (uint8_t& byte : bytes) {
        j += s[++i];
        std::swap(s[i], s[j]);
        // The sum is an int, so the cast brings it back into the table: 200 + 100 becomes 44.
        byte ^= s[static_cast<uint8_t>(s[i] + s[j])];
    }
}

}  // namespace DrelkClientLib
