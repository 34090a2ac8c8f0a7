/*
 * Answers what the game asks about the machine and the app, and keeps two facts between calls: the
 * player's id and the size of the screen. The id is read or made at the first request and then
 * served from memory, with two files in the data folder backing each other up. The size comes from
 * the Lifecycle options until SetSize replaces it. Some answers also depend on those options, so
 * that a headless run opens no browser and gets repeatable ids.
 */
#include "engine/platform/Device.h"

#include <SDL_misc.h>
#include <SDL_touch.h>
#include <sys/utsname.h>

#include <optional>
#include <random>

#include "engine/core/AppStatic.h"
#include "engine/core/Bytes.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/storage/DataFolder.h"

namespace {

constexpr std::string_view IdFile = "device-id.txt";
// A guest's account is named after the id, so a damaged file alone must not make the player a new guest.
constexpr std::string_view IdCopy = "device-id-copy.txt";
constexpr size_t IdLength = 32;

AppStatic<std::string> deviceId;
AppStatic<std::optional<Vec2i>> resizedScreen;

// Not drawn from the app's stream: the first run of a profile must play like the later ones.
std::string NewId() {
    // Headless runs with the same seed, or with none, get the same id. Each byte becomes two hex
    // digits, so 16 bytes give the 32 characters that ReadId insists on.
    const Lifecycle::CoreOptions& options = Lifecycle::Options();
    std::random_device entropy;
    std::mt19937 repeatable{static_cast<uint32_t>(options.seed.value_or(0))};
    Bytes id(IdLength / 2);
    for (uint8_t& byte : id) byte = static_cast<uint8_t>(options.headless ? repeatable() : entropy());
    return ToLower(ToHex(id));
}

// None when the file is missing or cannot be read, or is damaged and set aside.
std::optional<std::string> ReadId(std::string_view file) {
    if (!DataFolder::Exists(file)) return std::nullopt;
    const std::optional<std::string> text = DataFolder::Read(file);
    if (!text) return std::nullopt;  // One that cannot be read is not damaged, and is not set aside.
    std::string id{Trim(*text)};
    if (id.size() == IdLength && id.find_first_not_of("0123456789abcdef") == id.npos) return id;
    DataFolder::SetAside(file);
    return std::nullopt;
}

// Both files are read before either is written. An empty optional differs from any id, so a
// missing, unreadable or damaged file is written anew, and a copy that disagrees with a good first
// file is overwritten.
std::string LoadOrCreateId() {
    const std::optional<std::string> kept = ReadId(IdFile), copy = ReadId(IdCopy);
    std::string id = kept ? *kept : copy ? *copy : NewId();
    if (kept != id) DataFolder::Write(IdFile, id + '\n');
    if (copy != id) DataFolder::Write(IdCopy, id + '\n');
    return id;
}

utsname System() {
    utsname system{};
    uname(&system);
    return system;
}

bool IsWebAddress(std::string_view url) {
    const std::string lower = ToLower(url);
    // As unsigned bytes, UTF-8 letters lie above the blank; as signed ones they would be negative
    // and count as blanks.
    const bool hasBlanks = std::ranges::any_of(url, [](uint8_t byte) { return byte <= ' '; });
    return (lower.starts_with("http://") || lower.starts_with("https://")) && !hasBlanks;
}

}  // namespace

std::string Device::Id() {
    if (deviceId->empty()) *deviceId = LoadOrCreateId();
    return *deviceId;
}

std::string Device::Model() {
    return Format("PC {0}", System().machine);
}

std::string Device::OperatingSystem() {
    return Format("{0} {1}", System().sysname, System().release);
}

SystemLanguage Device::Language() {
    const char* const variable = std::getenv("LANG");
    const std::string locale = ToLower(Lifecycle::Options().language.value_or(variable ? variable : ""));
    // "en_US.UTF-8" becomes "en", and "C.UTF-8" becomes "c", which counts as English below.
    const std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    if (language == "zh") {
        const auto names = [&](std::string_view part) { return Contains(locale, part); };
        // The script outweighs the region: "zh-hans-hk" is simplified although it names Hong Kong,
        // and "zh_tw" is traditional.
        const bool isTraditional = std::ranges::any_of(std::array{"tw", "hk", "mo", "hant"}, names) && !names("hans");
        return isTraditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    const bool isEnglish = language == "en" || language == "c" || language == "posix" || language.empty();
    return isEnglish ? SystemLanguage::English : SystemLanguage::Other;
}

bool Device::IsNetworkReachable() {
    return true;
}

bool Device::HasTouchScreen() {
    return SDL_GetNumTouchDevices() > 0;
}

bool Device::CanVibrate() {
    return false;
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("refused to open \"{}\": not a web address", url);
        return false;
    }
    Log::Info("opening {}", url);
    return Lifecycle::Options().headless || SDL_OpenURL(std::string{url}.c_str()) == 0;
}

std::string Device::AppVersion() {
    return HENHOUSE_VERSION;
}

void Device::Quit() {
    Engine::Current().RequestQuit();
}

Vec2i Screen::Size() {
    return resizedScreen->value_or(Lifecycle::Options().screenSize);
}

// Each side is kept at 1 or more, so that code dividing by the size meets no zero.
void Screen::SetSize(Vec2i size) {
    *resizedScreen = glm::max(size, 1);
}
