#pragma once

#include <memory>
#include <string_view>

// A sample made from a short description under assets/. In content: its path.
class Sound {
public:
    Sound() = default;
    static Sound Parse(std::string_view path);

    explicit operator bool() const { return data != nullptr; }
    float Length() const;  // Seconds.

    friend bool operator==(const Sound&, const Sound&) = default;

    struct Data;

private:
    std::shared_ptr<const Data> data;
};
