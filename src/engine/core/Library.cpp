/*
 * Wraps dlopen and dlsym: failures are collected as text while opening and looking up, and Error
 * reports a failed open ahead of missing symbols.
 */
#include "engine/core/Library.h"

#include <dlfcn.h>

#include <utility>

Library::Library(std::string name, std::string what) : name(std::move(name)), what(std::move(what)) {
    handle = dlopen(this->name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* const why = dlerror();
        // dlerror may return null, from which no std::string can be built.
        openError = why ? why : this->name;
    }
}

void* Library::Find(const char* symbol) {
    if (!handle) return nullptr;  // A null handle would search the whole process.
    void* const address = dlsym(handle, symbol);
    if (!address) missing += missing.empty() ? symbol : std::string{", "} + symbol;
    return address;
}

std::string Library::Error() const {
    if (!openError.empty()) return what + " cannot be loaded: " + openError;
    if (!handle) return what + " has been closed";
    if (!missing.empty()) return what + " in " + name + " lacks " + missing;
    return {};
}

void Library::Close() {
    // Clearing the handle makes a second Close harmless and Find return null.
    if (handle) dlclose(std::exchange(handle, nullptr));
}
