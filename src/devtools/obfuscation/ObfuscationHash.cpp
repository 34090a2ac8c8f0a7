#include "devtools/obfuscation/ObfuscationHash.h"

#include <openssl/sha.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "sdk/core/CommonConfig.h"

namespace json = boost::json;

namespace Zuv::Obfuscation {

namespace {

std::unique_ptr<ObfuscationHashGen> shared;
bool warnedUninited = false;

int32_t ReadInt(const json::object& config, std::string_view key) {
    const auto* value = config.if_contains(key);
    if (!value) throw std::invalid_argument(fmt::format("The obfuscation setting {} is missing", key));
    // Read from its text, so that a number beyond 32 bits is refused rather than cut short.
    const std::string text = value->is_string() ? std::string(value->get_string()) : json::serialize(*value);
    size_t used = 0;
    const int result = std::stoi(text, &used);
    if (used != text.size())
        throw std::invalid_argument(fmt::format("The obfuscation setting {} is not a number", key));
    return result;
}

void AppendUtf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text as UTF-32 little-endian without a byte-order mark.
std::vector<uint8_t> Utf32(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
        i += extra + 1;
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(code >> (8 * b)));
    }
    return out;
}

}  // namespace

std::vector<uint32_t> DigestValues(std::span<const uint8_t> digest, int bits) {
    std::vector<uint32_t> values;
    uint32_t value = 0;
    int needed = bits;
    for (uint8_t byte : digest) {
        int left = 8;
        while (left > 0) {
            if (needed == 0) {
                values.push_back(value);
                value = 0;
                needed = bits;
            }
            const int take = std::min(left, needed);
            const uint32_t chunk = byte & ((1u << take) - 1);
            byte = static_cast<uint8_t>(byte >> take);
            left -= take;
            needed -= take;
            value = (value + chunk) << needed;
        }
    }
    return values;
}

char16_t CharacterFor(uint32_t value, int32_t firstCodePoint, const std::vector<int32_t>& skipTable) {
    const int64_t point = static_cast<int64_t>(value) + firstCodePoint;
    int64_t skips = 0;
    for (const int32_t entry : skipTable) {
        if (entry >= firstCodePoint && point + skips >= entry) ++skips;
    }
    return static_cast<char16_t>(point + skips);
}

ObfuscationHashGen::ObfuscationHashGen(std::optional<std::string> seed, int32_t digestBytes, int32_t firstCodePoint,
                                       int32_t alphabetPowerOfTwo, std::vector<int32_t> skipTable)
    : seed(std::move(seed)),
      digestBytes(std::clamp(digestBytes, 6, 20)),
      firstCodePoint(static_cast<char16_t>(firstCodePoint)),
      bitsPerCharacter(std::clamp(alphabetPowerOfTwo, 1, 16)),
      skipTable(std::move(skipTable)) {}

std::u16string ObfuscationHashGen::GetHash16(const std::string& name) const {
    const auto bytes = Utf32(seed.value_or("") + name);
    std::array<uint8_t, SHA_DIGEST_LENGTH> digest{};
    SHA1(bytes.data(), bytes.size(), digest.data());
    std::u16string out;
    for (const auto value : DigestValues(std::span(digest).first(digestBytes), bitsPerCharacter)) {
        out += CharacterFor(value, firstCodePoint, skipTable);
    }
    return out;
}

std::string ObfuscationHashGen::GetHash(const std::string& name) const {
    std::string out;
    for (const char16_t c : GetHash16(name)) AppendUtf8(out, c);
    return out;
}

void ObfuscationHashGen::InitWithConfig() {
    if (Inited()) return;
    const auto text = ZuvCommonConfigDatabaseRuntime::GetText("Obfuscation", "Config");
    if (!text || text->empty()) {
        Log::Error("Config Data Error");
        return;
    }
    const auto config = json::parse(*text).as_object();
    std::optional<std::string> seed;
    if (const auto* a = config.if_contains("A"); a && a->is_string()) seed = std::string(a->get_string());
    const auto b = ReadInt(config, "B"), c = ReadInt(config, "C"), d = ReadInt(config, "D");
    Log::Info("{} {} {}", b, c, d);
    Init(std::move(seed), b, c, d);
}

void ObfuscationHashGen::Init(std::optional<std::string> seed, int32_t digestBytes, int32_t firstCodePoint,
                              int32_t alphabetPowerOfTwo) {
    shared = std::make_unique<ObfuscationHashGen>(std::move(seed), digestBytes, firstCodePoint, alphabetPowerOfTwo);
}

bool ObfuscationHashGen::Inited() {
    return shared != nullptr;
}

void ObfuscationHashGen::Reset() {
    shared.reset();
    warnedUninited = false;
}

std::string ObfuscationHashGen::Translate(const std::string& name) {
    if (!shared) {
        if (!warnedUninited) Log::Warning("The name hash is not set up; names are read as they stand");
        warnedUninited = true;
        return name;
    }
    return shared->GetHash(name);
}

json::object WithHashedKeys(const json::object& object) {
    // The settings are read on the first use; without them the names stay as they stand, and the next read tries again.
    ObfuscationHashGen::InitWithConfig();
    json::object out = object;
    for (const auto& [key, value] : object) {
        const auto hashed = ObfuscationHashGen::Translate(std::string(key));
        if (hashed != key) out[hashed] = value;
    }
    return out;
}

}  // namespace Zuv::Obfuscation
