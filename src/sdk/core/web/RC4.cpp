#include "sdk/core/web/RC4.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "sdk/core/RC4Cipher.h"

namespace Zuv {

std::u16string RC4::EncryptOptimize(std::u16string_view text, std::string_view key) {
    // The key schedule reads no further than a key's 256th byte, so a longer key enciphers as its start does.
    const auto* start = reinterpret_cast<const uint8_t*>(key.data());
    RC4Cipher cipher{ByteView{start, std::min<size_t>(key.size(), 256)}};
    Bytes keystream(text.size());
    cipher.XORKeyStream(keystream);
    std::u16string result{text};
    for (size_t i = 0; i < result.size(); ++i) result[i] = static_cast<char16_t>(result[i] ^ keystream[i]);
    return result;
}

std::u16string RC4::Encrypt(std::u16string_view text, std::string_view key) {
    return EncryptOptimize(text, key);
}

Bytes RC4::EncryptOptimize(ByteView bytes, std::string_view key) {
    const std::string_view text{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    if (!utf8::is_valid(text.begin(), text.end())) throw std::invalid_argument{"the save is not valid UTF-8"};
    const std::string enciphered = ToUtf8(EncryptOptimize(ToUtf16(text), key));
    return {enciphered.begin(), enciphered.end()};
}

}  // namespace Zuv
