#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A sample made from a short description under assets/. In content: its path.
class Sound {
public:
    static constexpr int SampleRate = 44100;

    Sound() = default;
    static Sound Parse(std::string_view path);

    explicit operator bool() const { return data != nullptr; }
    float Length() const;  // Seconds.
    // One channel. Slow, and safe on any thread.
    std::vector<int16_t> Synthesize() const;

    friend bool operator==(const Sound&, const Sound&) = default;

    struct Data;

private:
    std::shared_ptr<const Data> data;
};
