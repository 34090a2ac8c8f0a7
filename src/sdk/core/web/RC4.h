#pragma once

#include <string>
#include <string_view>

#include "engine/core/Bytes.h"

namespace Zuv {

// The cloud save's stream cipher, applied to the UTF-16 units of a text: each unit is combined with one keystream
// byte, so only its low 8 bits change. The same call enciphers and deciphers.
namespace RC4 {

// A blob is read as UTF-8 and written back as UTF-8. Throws for a blob that is not valid UTF-8, which could not come
// back unchanged, and for an empty key.
Bytes EncryptOptimize(ByteView bytes, std::string_view key);
std::u16string EncryptOptimize(std::u16string_view text, std::string_view key);
std::u16string Encrypt(std::u16string_view text, std::string_view key);

}  // namespace RC4

}  // namespace Zuv
