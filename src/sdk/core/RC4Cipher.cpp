#include "sdk/core/RC4Cipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <limits>
#include <string>

namespace Zuv {
namespace {

// The legacy provider in a library context of the process's own. Made at the first use; a failure is thrown to that
// caller, and the next use tries again.
class LegacyCiphers {
public:
    LegacyCiphers() {
        context = OSSL_LIB_CTX_new();
        if (context) provider = OSSL_PROVIDER_load(context, "legacy");
        if (provider) rc4 = EVP_CIPHER_fetch(context, "RC4", "provider=legacy");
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
        EVP_CIPHER_free(rc4);
        if (provider) OSSL_PROVIDER_unload(provider);
        OSSL_LIB_CTX_free(context);
    }

    OSSL_LIB_CTX* context = nullptr;
    OSSL_PROVIDER* provider = nullptr;
    EVP_CIPHER* rc4 = nullptr;
};

}  // namespace

struct RC4Cipher::Stream {
    Stream() : context(EVP_CIPHER_CTX_new()) {
        if (!context) throw std::bad_alloc{};
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() { EVP_CIPHER_CTX_free(context); }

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
    if (EVP_CipherInit_ex2(stream->context, rc4, nullptr, nullptr, 1, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_key_length(stream->context, static_cast<int>(key.size())) != 1 ||
        EVP_CipherInit_ex2(stream->context, nullptr, key.data(), nullptr, 1, nullptr) != 1) {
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
        if (EVP_CipherUpdate(stream->context, bytes.data(), &written, bytes.data(), length) != 1 || written != length) {
            throw std::runtime_error{"OpenSSL failed to run RC4"};
        }
        bytes = bytes.subspan(static_cast<size_t>(length));
    }
}

}  // namespace Zuv
