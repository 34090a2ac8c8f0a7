#include "sdk/core/web/RC4.h"

#include <utf8cpp/utf8.h>

#include <numeric>
#include <stdexcept>
#include <vector>

#include "engine/core/Strings.h"

namespace Zuv {

void RC4::ksa(State& state, std::string_view key) {
    if (key.empty()) throw std::invalid_argument{"the key is empty"};
    std::iota(state.begin(), state.end(), 0);
    uint8_t j = 0;
    for (size_t i = 0; i < state.size(); ++i) {
        j = static_cast<uint8_t>(j + state[i] + static_cast<uint8_t>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
}

void RC4::rpga(State& state, std::span<uint8_t> keystream) {
    uint8_t i = 0;
    uint8_t j = 0;
    for (uint8_t& byte : keystream) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        byte = state[static_cast<uint8_t>(state[i] + state[j])];
    }
}

std::u16string RC4::EncryptOptimize(std::u16string_view text, std::string_view key) {
    State state;
    ksa(state, key);
    std::vector<uint8_t> keystream(text.size());
    rpga(state, keystream);
    std::u16string result{text};
    for (size_t i = 0; i < result.size(); ++i) result[i] = static_cast<char16_t>(result[i] ^ keystream[i]);
    return result;
}

std::u16string RC4::Encrypt(std::u16string_view text, std::string_view key) {
    State state;
    ksa(state, key);
    std::vector<uint8_t> keystream(text.size());
    rpga(state, keystream);
    std::u16string result;
    for (size_t i = 0; i < text.size(); ++i) result += static_cast<char16_t>(text[i] ^ keystream[i]);
    return result;
}

Bytes RC4::EncryptOptimize(ByteView bytes, std::string_view key) {
    const std::string_view text{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    if (!utf8::is_valid(text.begin(), text.end())) throw std::invalid_argument{"the save is not valid UTF-8"};
    const std::string enciphered = ToUtf8(EncryptOptimize(ToUtf16(text), key));
    return {enciphered.begin(), enciphered.end()};
}

}  // namespace Zuv
