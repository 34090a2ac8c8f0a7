#pragma once

#include <array>
#include <stdexcept>

#include "engine/core/Bytes.h"

namespace DrelkClientLib {

class RC4KeySizeException : public std::invalid_argument {
public:
    explicit RC4KeySizeException(int size);
    const int size;
};

// One RC4 key stream. The same operation enciphers and deciphers.
class RC4Cipher {
public:
    // Keyed with the value's eight little-endian bytes.
    explicit RC4Cipher(uint64_t key);
    // Throws RC4KeySizeException unless the key has 1 to 256 bytes.
    explicit RC4Cipher(ByteView key);

    // In place. The key stream continues from call to call.
    void XORKeyStream(std::span<uint8_t> bytes);

private:
    std::array<uint8_t, 256> s;
    uint8_t i = 0;
    uint8_t j = 0;
};

}  // namespace DrelkClientLib
