/*
 * Small services over the engine: prefixed preferences, digests and random identifiers from
 * OpenSSL, delayed calls and one three-string event. Both families of preference keys go to the
 * same Prefs store and are told apart only by their prefix, "Zuv-" or "Zuv.Reinstall.", so
 * changing either prefix loses sight of the values already saved. The event lives in an AppStatic
 * and delayed calls hang on a scene component; the other functions keep no state here.
 */
#include "sdk/core/web/CoreServices.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

namespace {

std::string Prefixed(std::string_view key) {
    return "Zuv-" + std::string{key};
}

// The high half of each byte comes first, so 0x3C gives "3C". The table must hold 16 characters
// and decides the letter case.
std::string ToHex(const unsigned char* bytes, size_t count, const char* digits) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Holds the framework's delayed calls across scenes.
class ZuvLater : public Component {
public:
    COMPONENT(ZuvLater, Component)
};

DEFINE_COMPONENT(ZuvLater)

}  // namespace

namespace {
AppStatic<Event<const std::string&, const std::string&, const std::string&>> signals;
}

void Zuv::Core::SendSignal(const std::string& type, const std::string& sender, const std::string& message) {
    (*signals)(type, sender, message);
}

Event<const std::string&, const std::string&, const std::string&>& Zuv::Core::Signals() {
    return *signals;
}

void Zuv::Core::Later(double seconds, std::function<void()> action) {
    Scene::FindOrCreate<ZuvLater>("ZuvLater")->CallAfter(static_cast<float>(seconds), std::move(action));
}

void Zuv::Core::Log(std::string_view line) {
    ::Log::Info("[Zuv]{}", line);
}

std::string Zuv::Core::GetPref(std::string_view key, std::string_view fallback) {
    return Prefs::GetString(Prefixed(key), fallback);
}

void Zuv::Core::SetPref(std::string_view key, std::string_view value) {
    Prefs::SetString(Prefixed(key), value);
}

std::string Zuv::Core::CommonConfigString(std::string_view, std::string_view, std::string_view fallback) {
    return std::string{fallback};
}

std::string Zuv::Core::AppId() {
    return CommonConfigString("AppIdentifier", "Id", "");
}

std::string Zuv::Core::AppSig() {
    return CommonConfigString("AppIdentifier", "Sig", "");
}

std::string Zuv::Core::BundleIdentifier() {
    return "com.zarn.henhouse";
}

std::string Zuv::Core::Md5Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
    return ToHex(digest.data(), size, "0123456789ABCDEF");
}

std::string Zuv::Core::NewGuid() {
    std::array<unsigned char, 16> bytes{};
    RAND_bytes(bytes.data(), bytes.size());
    // These two bytes mark a random GUID of version 4: 0xAB in byte 6 becomes 0x4B, and byte 8
    // ends up between 0x80 and 0xBF, so its first digit is 8, 9, a or b.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    const std::string hex = ToHex(bytes.data(), bytes.size(), "0123456789abcdef");
    // The 32 digits are cut at 8, 12, 16 and 20; four dashes bring the text to 36 characters.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

std::string Zuv::Core::ReinstallGet(std::string_view key) {
    return Prefs::GetString("Zuv.Reinstall." + std::string{key});
}

void Zuv::Core::ReinstallSet(std::string_view key, std::string_view value) {
    Prefs::SetString("Zuv.Reinstall." + std::string{key}, value);
}
