#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/Files.h"

// Writes a few bytes at a time, as a system may, and lets `fails` decide on each call: a failing call answers -1
// with ENOSPC, and `fails` may also kill the process there.
class FaultyDisk : public Files::SystemCalls {
public:
    explicit FaultyDisk(std::function<bool(int call)> fails) : fails(std::move(fails)) {}

    int Open(const std::filesystem::path& path, int flags) override {
        return Allows('o') ? SystemCalls::Open(path, flags) : -1;
    }
    ssize_t Write(int file, std::string_view bytes) override {
        return Allows('w') ? SystemCalls::Write(file, bytes.substr(0, 16)) : -1;
    }
    int Sync(int file) override { return Allows('s') ? SystemCalls::Sync(file) : -1; }
    int Close(int file) override { return SystemCalls::Close(file) == 0 && Allows('c') ? 0 : -1; }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Allows('r') ? SystemCalls::Rename(from, to) : -1;
    }

    std::string calls;  // The first letter of each.

private:
    bool Allows(char call) {
        calls += call;
        if (!fails(static_cast<int>(calls.size()) - 1)) return true;
        errno = ENOSPC;
        return false;
    }

    std::function<bool(int)> fails;
};
