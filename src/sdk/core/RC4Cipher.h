#pragma once

#include <memory>
#include <span>
#include <stdexcept>

#include "engine/core/Bytes.h"

namespace Zuv {

class RC4KeySizeException : public std::invalid_argument {
public:
    explicit RC4KeySizeException(int size);
    const int size;
};

// One RC4 key stream, as the match connection and the cloud save speak it. The same operation enciphers and
// deciphers. OpenSSL keeps the cipher in its legacy provider, which is loaded into a library context of our own, so
// that nothing else in the process sees the legacy algorithms.
class RC4Cipher {
public:
    // Throws RC4KeySizeException unless the key has 1 to 256 bytes, and std::runtime_error when OpenSSL cannot give the
    // cipher (its legacy provider is missing).
    explicit RC4Cipher(ByteView key);
    RC4Cipher(RC4Cipher&&) noexcept;
    RC4Cipher& operator=(RC4Cipher&&) noexcept;
    ~RC4Cipher();

    // In place. The key stream continues from call to call.
    void XORKeyStream(std::span<uint8_t> bytes);

private:
    struct Stream;
    std::unique_ptr<Stream> stream;
};

}  // namespace Zuv
