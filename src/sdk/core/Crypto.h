#pragma once

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/provider.h>

#include <string>

namespace Zuv::Crypto {

// OpenSSL's crypto library, for encoding, signing and the stream cipher, is opened on first use and not linked: it
// takes about 1.4 MB once loaded, which a process that stays offline never needs. Its header gives the types; the
// table holds the functions used by this layer.
struct Api {
    decltype(&EVP_EncodeBlock) EncodeBlock = nullptr;
    decltype(&EVP_DecodeBlock) DecodeBlock = nullptr;
    decltype(&HMAC) Hmac = nullptr;
    decltype(&EVP_sha256) Sha256 = nullptr;
    decltype(&OSSL_LIB_CTX_new) LibCtxNew = nullptr;
    decltype(&OSSL_LIB_CTX_free) LibCtxFree = nullptr;
    decltype(&OSSL_PROVIDER_load) ProviderLoad = nullptr;
    decltype(&OSSL_PROVIDER_unload) ProviderUnload = nullptr;
    decltype(&EVP_CIPHER_fetch) CipherFetch = nullptr;
    decltype(&EVP_CIPHER_free) CipherFree = nullptr;
    decltype(&EVP_CIPHER_CTX_new) CipherCtxNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) CipherCtxFree = nullptr;
    decltype(&EVP_CIPHER_CTX_set_key_length) CipherCtxSetKeyLength = nullptr;
    decltype(&EVP_CipherInit_ex2) CipherInit = nullptr;
    decltype(&EVP_CipherUpdate) CipherUpdate = nullptr;
};

// The library's functions, loading it on the first call of any thread. Throws std::runtime_error saying why where it
// cannot be loaded or lacks one of them, at each call.
const Api& Functions();

// Which library file the first call opens, for tests; of no effect once it has been opened.
void LoadFrom(std::string library);

}  // namespace Zuv::Crypto
