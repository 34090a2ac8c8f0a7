/*
 * Gathers the small helpers of the SDK layer: time stamps, random identifiers, URL text, hashes,
 * Base64 and the identity of app and system. Most are plain functions of their arguments. The
 * Base64 pair goes through Crypto::Functions, so its first use loads the crypto library and can
 * throw for that reason. The bundle identifier and the system's name and version live in one
 * shared Identity, where the system's part is worked out on first request.
 */
#include "sdk/core/Helper.h"

#include <md5.h>
#include <netdb.h>
#include <sys/random.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <array>
#include <atomic>

#include "engine/core/AppStatic.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Device.h"
#include "sdk/core/Crypto.h"

namespace Zuv {

namespace BasisHelper {

bool IsReservedName(std::string_view host) {
    // A fully qualified name may end in a dot: "Foo.INVALID." is compared as "foo.invalid" and
    // matches, while "notinvalid" does not.
    if (host.ends_with('.')) host.remove_suffix(1);
    const std::string lower = Helper::ToLowerAscii(host);
    return lower == "invalid" || lower.ends_with(".invalid");
}

int64_t TimeStampNow() {
    return TimeStampOf(DateTime::UtcNow());
}

int64_t TimeStampOf(DateTime utc) {
    // The division drops the fraction: 1.9 seconds after the epoch gives 1.
    return (utc - DateTime::UnixEpoch()).ticks / TimeSpan::TicksPerSecond;
}

int32_t NewOnceToken() {
    static std::atomic<int32_t> token{0};  // Counts for the whole process: a code is never used twice.
    return ++token;
}

std::string GUID() {
    std::array<unsigned char, 16> bytes{};
    // From the system's own generator, which the TLS library would draw on too.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error{"no random bytes"};
    }
    // Keeps the low four random bits and sets the high four to 4: 0xAB becomes 0x4B.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
    // Only the top two bits are fixed, so the first digit of this byte is 8, 9, a or b: 0xFF
    // becomes 0xBF.
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // the standard variant
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Gives groups of 8, 4, 4, 4 and 12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

// Puts one slash at the seam: "a/" and "/b" give "a/b", as do "a" and "b". An empty part leaves
// "a/".
std::string URLCombine(std::string_view baseurl, std::string_view part) {
    if (baseurl.ends_with('/')) baseurl.remove_suffix(1);
    return std::string{baseurl} + (part.starts_with('/') ? "" : "/") + std::string{part};
}

// Key and value go in as they are; a caller with reserved characters passes them through EscapeURL
// first.
std::string URLQueryString(std::string_view key, std::string_view val) {
    return "?" + std::string{key} + "=" + std::string{val};
}

// An empty list still gives "?".
std::string URLQueryString(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text = "?";
    for (size_t i = 0; i < pairs.size(); ++i) text += (i ? "&" : "") + pairs[i].first + "=" + pairs[i].second;
    return text;
}

std::string EscapeURL(std::string_view text) {
    std::string escaped;
    // Works on bytes, so a character outside ASCII becomes one escape for each byte of its UTF-8
    // form: "é" gives "%C3%A9". A space gives "%20", not "+".
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

std::string UnEscapeURL(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs two hex digits after the sign: "%41" gives "A", while a cut-off "%4" or a "%zz" is
        // copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            plain += static_cast<char>(std::stoi(std::string{text.substr(i + 1, 2)}, nullptr, 16));
            i += 2;
        } else {
            // A "+" reads as a space, as in form data. EscapeURL writes a real plus as "%2B", so
            // its output still comes back intact.
            plain += text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

std::optional<std::string> GetLocalIPv4() {
    if (!Device::IsNetworkReachable()) return std::nullopt;
    std::array<char, 256> host{};
    // One byte is held back so that the zeroed array stays terminated even if the name is cut
    // short.
    if (gethostname(host.data(), host.size() - 1) != 0) return std::nullopt;
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.data(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    std::array<char, INET_ADDRSTRLEN> text{};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    std::optional<std::string> result;
    // Takes the first address found, which can be a loopback one. The text is copied before the
    // list that address points into is freed.
    if (inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size())) result = text.data();
    freeaddrinfo(found);
    return result;
}

}  // namespace BasisHelper

namespace Helper {

std::string MD5Hex(std::string_view bytes) {
    // From the system's small digest library rather than OpenSSL's crypto library: names and seeds are all MD5 hashes
    // here, and an offline process would otherwise load that whole library (about 1.4 MB) for this alone.
    std::array<uint8_t, MD5_DIGEST_LENGTH> digest{};
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    MD5Final(digest.data(), &context);
    std::string text;
    for (const uint8_t byte : digest) text += fmt::format("{:02X}", byte);
    return text;
}

std::string CalculateMD5Hash(std::string_view input) {
    std::string ascii;
    // A character outside ASCII is one "?", however many bytes its UTF-8 form takes.
    for (size_t i = 0; i < input.size(); ++i) {
        const auto byte = static_cast<unsigned char>(input[i]);
        if (byte < 0x80) {
            ascii += input[i];
        } else if ((byte & 0xC0) != 0x80) {
            ascii += '?';
        }
    }
    // Texts differing only in their non-ASCII characters hash alike: "é" is the bytes C3 A9, where
    // C3 adds "?" and the continuation byte A9 adds nothing, and "ü" gives the same "?".
    return MD5Hex(ascii);
}

std::string Base64Encode(std::string_view text) {
    // Four characters for each started group of three bytes: 1 byte needs 4, 4 bytes need 8.
    // EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string encoded(4 * ((text.size() + 2) / 3), '\0');
    const int length = Crypto::Functions().EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                                       reinterpret_cast<const unsigned char*>(text.data()),
                                                       static_cast<int>(text.size()));
    encoded.resize(static_cast<size_t>(length));
    return encoded;
}

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw FormatError{"not Base64"};
    std::string decoded(3 * (text.size() / 4), '\0');
    const int length = Crypto::Functions().DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                                       reinterpret_cast<const unsigned char*>(text.data()),
                                                       static_cast<int>(text.size()));
    if (length < 0) throw FormatError{"not Base64"};
    // The block form counts the padding as bytes.
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // "QQ==" decodes to 3 bytes; taking off the 2 for padding leaves "A".
    decoded.resize(static_cast<size_t>(length) - padding);
    return decoded;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower{text};
    // Without the cast to unsigned char, a byte above 0x7F could reach std::tolower as a negative
    // number, which is undefined.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Turns the order of bytes, not characters, so a multi-byte UTF-8 character does not survive.
std::string reverse(std::string_view s) {
    return {s.rbegin(), s.rend()};
}

std::string GetAndroid_IMEI() {
    return Device::Id();
}

}  // namespace Helper

namespace ApplicationHelper {
namespace {

struct Identity {
    std::string bundle = "com.zarn.henhouse";
    std::string osInfo, osVersion;
};

Identity& State() {
    static AppStatic<Identity> identity;
    return *identity;
}

}  // namespace

const std::string& BundleIdentifier() {
    return State().bundle;
}

void SetBundleIdentifier(std::string identifier) {
    State().bundle = std::move(identifier);
}

// Splits at the last space, which stays at the front of the second part: "Linux 6.1" gives "Linux"
// and " 6.1". That part is therefore never empty, which OS_INFO relies on.
std::pair<std::string, std::string> CalculateOSInfo(std::string_view osText) {
    const size_t space = osText.rfind(' ');
    if (space == std::string_view::npos) return {"unknown", "unknown"};
    return {std::string{osText.substr(0, space)}, std::string{osText.substr(space)}};
}

const std::string& OS_INFO() {
    Identity& identity = State();
    // An empty version means not yet worked out; after the first call both texts are kept.
    if (identity.osVersion.empty())
        std::tie(identity.osInfo, identity.osVersion) = CalculateOSInfo(Device::OperatingSystem());
    return identity.osInfo;
}

const std::string& OS_VERSION() {
    // Called for its effect of filling osVersion, which would be empty if nobody had asked for
    // OS_INFO before.
    OS_INFO();
    return State().osVersion;
}

}  // namespace ApplicationHelper

}  // namespace Zuv
