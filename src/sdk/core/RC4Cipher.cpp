#include "sdk/core/RC4Cipher.h"

#include <limits>
#include <string>

#include "sdk/core/Crypto.h"

namespace Zuv {
namespace {

// The legacy provider in a library context of the process's own. Made at the first use; a failure is thrown to that
// caller, and the next use tries again.
class LegacyCiphers {
public:
    LegacyCiphers() : crypto(Crypto::Functions()) {
        context = crypto.LibCtxNew();
        if (context) provider = crypto.ProviderLoad(context, "legacy");
        if (provider) rc4 = crypto.CipherFetch(context, "RC4", "provider=legacy");
        if (!rc4) {
            Free();
            throw std::runtime_error{"OpenSSL's legacy provider, which holds RC4, cannot be loaded"};
        }
    }
    LegacyCiphers(const LegacyCiphers&) = delete;
    LegacyCiphers& operator=(const LegacyCiphers&) = delete;
    ~LegacyCiphers() { Free(); }

    static const EVP_CIPHER* RC4() {
        static const LegacyCiphers ciphers;
        return ciphers.rc4;
    }

private:
    void Free() {
        crypto.CipherFree(rc4);
        if (provider) crypto.ProviderUnload(provider);
        crypto.LibCtxFree(context);
    }

    const Crypto::Api& crypto;
    OSSL_LIB_CTX* context = nullptr;
    OSSL_PROVIDER* provider = nullptr;
    EVP_CIPHER* rc4 = nullptr;
};

}  // namespace

struct RC4Cipher::Stream {
    Stream() : crypto(Crypto::Functions()), context(crypto.CipherCtxNew()) {
        if (!context) throw std::bad_alloc{};
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() { crypto.CipherCtxFree(context); }

    const Crypto::Api& crypto;
    EVP_CIPHER_CTX* const context;
};

RC4KeySizeException::RC4KeySizeException(int size)
    : std::invalid_argument("RC4Stream: invalid key size " + std::to_string(size)), size(size) {}

RC4Cipher::RC4Cipher(ByteView key) {
    constexpr size_t MaxKeySize = 256;
    if (key.empty() || key.size() > MaxKeySize) throw RC4KeySizeException{static_cast<int>(key.size())};
    const EVP_CIPHER* rc4 = LegacyCiphers::RC4();
    stream = std::make_unique<Stream>();
    // The key's length is set before the key itself, which the first call would read at the cipher's default length.
    const Crypto::Api& crypto = stream->crypto;
    if (crypto.CipherInit(stream->context, rc4, nullptr, nullptr, 1, nullptr) != 1 ||
        crypto.CipherCtxSetKeyLength(stream->context, static_cast<int>(key.size())) != 1 ||
        crypto.CipherInit(stream->context, nullptr, key.data(), nullptr, 1, nullptr) != 1) {
        throw std::runtime_error{"OpenSSL refused an RC4 key of " + std::to_string(key.size()) + " bytes"};
    }
}

RC4Cipher::RC4Cipher(RC4Cipher&&) noexcept = default;
RC4Cipher& RC4Cipher::operator=(RC4Cipher&&) noexcept = default;
RC4Cipher::~RC4Cipher() = default;

void RC4Cipher::XORKeyStream(std::span<uint8_t> bytes) {
    while (!bytes.empty()) {
        const int length = static_cast<int>(std::min<size_t>(bytes.size(), std::numeric_limits<int>::max()));
        int written = 0;
        if (stream->crypto.CipherUpdate(stream->context, bytes.data(), &written, bytes.data(), length) != 1 ||
            written != length) {
            throw std::runtime_error{"OpenSSL failed to run RC4"};
        }
        bytes = bytes.subspan(static_cast<size_t>(length));
    }
}

}  // namespace Zuv
