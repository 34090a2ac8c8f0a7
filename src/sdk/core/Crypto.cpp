/*
 * Opens the crypto library by name on the first call of Functions and hands out its function table
 * from then on.
 */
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
    return OpenFunctions<Api>(name, "OpenSSL's crypto library",
                              [](Library& library, Api& api) { HENHOUSE_CRYPTO_FUNCTIONS(HENHOUSE_LIBRARY_LOOK) });
}

}  // namespace

const Api& Functions() {
    // A failed opening is kept in the table too, so each later call throws the same error without
    // another attempt.
    static const Loaded loaded = Open(LibraryFile());
    if (!loaded.error.empty()) throw std::runtime_error{loaded.error};
    return loaded.api;
}

void LoadFrom(std::string library) {
    LibraryFile() = std::move(library);
}

}  // namespace Zuv::Crypto
