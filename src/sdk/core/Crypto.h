#pragma once

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/provider.h>

#include <string>

#include "engine/core/Library.h"

namespace Zuv::Crypto {

// OpenSSL's crypto library, for encoding, signing and the stream cipher, is opened on first use and not linked: it
// takes about 1.4 MB once loaded, which a process that stays offline never needs. Its header gives the types; the
// table holds the functions used by this layer.
// clang-format off
#define HENHOUSE_CRYPTO_FUNCTIONS(X) \
    X(EncodeBlock, EVP_EncodeBlock) \
    X(DecodeBlock, EVP_DecodeBlock) \
    X(Hmac, HMAC) \
    X(Sha256, EVP_sha256) \
    X(LibCtxNew, OSSL_LIB_CTX_new) \
    X(LibCtxFree, OSSL_LIB_CTX_free) \
    X(ProviderLoad, OSSL_PROVIDER_load) \
    X(ProviderUnload, OSSL_PROVIDER_unload) \
    X(CipherFetch, EVP_CIPHER_fetch) \
    X(CipherFree, EVP_CIPHER_free) \
    X(CipherCtxNew, EVP_CIPHER_CTX_new) \
    X(CipherCtxFree, EVP_CIPHER_CTX_free) \
    X(CipherCtxSetKeyLength, EVP_CIPHER_CTX_set_key_length) \
    X(CipherInit, EVP_CipherInit_ex2) \
    X(CipherUpdate, EVP_CipherUpdate)
// clang-format on
struct Api {
    HENHOUSE_CRYPTO_FUNCTIONS(HENHOUSE_LIBRARY_SLOT)
};

// The library's functions, loading it on the first call of any thread. Throws std::runtime_error saying why where it
// cannot be loaded or lacks one of them, at each call.
const Api& Functions();

// Which library file the first call opens, for tests; of no effect once it has been opened.
void LoadFrom(std::string library);

}  // namespace Zuv::Crypto
