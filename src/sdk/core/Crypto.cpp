#include "sdk/core/Crypto.h"

#include <stdexcept>

#include "engine/core/Library.h"

namespace Zuv::Crypto {

namespace {

std::string& LibraryFile() {
    static std::string name = "libcrypto.so.3";
    return name;
}

using Loaded = FunctionTable<Api>;

Loaded Open(const std::string& name) {
    return OpenFunctions<Api>(name, "OpenSSL's crypto library", [](Library& library, Api& api) {
        library.Look("EVP_EncodeBlock", api.EncodeBlock);
        library.Look("EVP_DecodeBlock", api.DecodeBlock);
        library.Look("HMAC", api.Hmac);
        library.Look("EVP_sha256", api.Sha256);
        library.Look("OSSL_LIB_CTX_new", api.LibCtxNew);
        library.Look("OSSL_LIB_CTX_free", api.LibCtxFree);
        library.Look("OSSL_PROVIDER_load", api.ProviderLoad);
        library.Look("OSSL_PROVIDER_unload", api.ProviderUnload);
        library.Look("EVP_CIPHER_fetch", api.CipherFetch);
        library.Look("EVP_CIPHER_free", api.CipherFree);
        library.Look("EVP_CIPHER_CTX_new", api.CipherCtxNew);
        library.Look("EVP_CIPHER_CTX_free", api.CipherCtxFree);
        library.Look("EVP_CIPHER_CTX_set_key_length", api.CipherCtxSetKeyLength);
        library.Look("EVP_CipherInit_ex2", api.CipherInit);
        library.Look("EVP_CipherUpdate", api.CipherUpdate);
    });
}

}  // namespace

const Api& Functions() {
    static const Loaded loaded = Open(LibraryFile());
    if (!loaded.error.empty()) throw std::runtime_error{loaded.error};
    return loaded.api;
}

void LoadFrom(std::string library) {
    LibraryFile() = std::move(library);
}

}  // namespace Zuv::Crypto
