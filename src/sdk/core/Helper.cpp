#include "sdk/core/Helper.h"

#include <netdb.h>
#include <openssl/evp.h>
#include <sys/random.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <array>
#include <atomic>
#include <bit>

#include "engine/core/AppStatic.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Device.h"

namespace Zuv {

namespace {

// MD5 by its published definition. Only names and seeds are hashed with it, and computing it here keeps a process that
// never goes online from starting the TLS library and its configuration, which took about 2 MB.
class Md5 {
public:
    std::array<uint8_t, 16> Of(std::string_view bytes) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        size_t whole = bytes.size() / BlockSize * BlockSize;
        for (size_t offset = 0; offset < whole; offset += BlockSize) Mix(data + offset);

        // The rest, a 1 bit, zeros up to 8 bytes short of a block's end, and the length in bits.
        std::array<uint8_t, 2 * BlockSize> tail{};
        const size_t rest = bytes.size() - whole;
        std::copy_n(data + whole, rest, tail.begin());
        tail[rest] = 0x80;
        const size_t tailSize = rest < BlockSize - 8 ? BlockSize : 2 * BlockSize;
        const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
        for (size_t index = 0; index < 8; ++index)
            tail[tailSize - 8 + index] = static_cast<uint8_t>(bits >> (8 * index));
        for (size_t offset = 0; offset < tailSize; offset += BlockSize) Mix(tail.data() + offset);

        std::array<uint8_t, 16> digest{};
        for (size_t index = 0; index < digest.size(); ++index) {
            digest[index] = static_cast<uint8_t>(state[index / 4] >> (8 * (index % 4)));
        }
        return digest;
    }

private:
    static constexpr size_t BlockSize = 64;
    static constexpr std::array<int, 16> Shifts{7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

    static constexpr std::array<uint32_t, 64> Sines() {
        // floor(abs(sin(i + 1)) * 2^32), as the definition lists them.
        return {0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
                0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
                0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
                0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
                0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
                0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
                0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
                0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    }

    void Mix(const uint8_t* block) {
        static constexpr std::array<uint32_t, 64> Sine = Sines();
        std::array<uint32_t, 16> words{};
        for (size_t index = 0; index < words.size(); ++index) {
            const uint8_t* word = block + 4 * index;
            words[index] = word[0] | word[1] << 8 | word[2] << 16 | static_cast<uint32_t>(word[3]) << 24;
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        for (int round = 0; round < 64; ++round) {
            uint32_t mixed = 0;
            int word = 0;
            if (round < 16) {
                mixed = (b & c) | (~b & d);
                word = round;
            } else if (round < 32) {
                mixed = (d & b) | (~d & c);
                word = (5 * round + 1) % 16;
            } else if (round < 48) {
                mixed = b ^ c ^ d;
                word = (3 * round + 5) % 16;
            } else {
                mixed = c ^ (b | ~d);
                word = (7 * round) % 16;
            }
            const uint32_t sum = a + mixed + Sine[round] + words[word];
            a = d;
            d = c;
            c = b;
            b += std::rotl(sum, Shifts[round / 16 * 4 + round % 4]);
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
    }

    std::array<uint32_t, 4> state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
};

}  // namespace

namespace BasisHelper {

bool IsReservedName(std::string_view host) {
    if (host.ends_with('.')) host.remove_suffix(1);
    const std::string lower = Helper::ToLowerAscii(host);
    return lower == "invalid" || lower.ends_with(".invalid");
}

int64_t TimeStampNow() {
    return TimeStampOf(DateTime::UtcNow());
}

int64_t TimeStampOf(DateTime utc) {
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
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // the standard variant
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

std::string URLCombine(std::string_view baseurl, std::string_view part) {
    if (baseurl.ends_with('/')) baseurl.remove_suffix(1);
    return std::string{baseurl} + (part.starts_with('/') ? "" : "/") + std::string{part};
}

std::string URLQueryString(std::string_view key, std::string_view val) {
    return "?" + std::string{key} + "=" + std::string{val};
}

std::string URLQueryString(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text = "?";
    for (size_t i = 0; i < pairs.size(); ++i) text += (i ? "&" : "") + pairs[i].first + "=" + pairs[i].second;
    return text;
}

std::string EscapeURL(std::string_view text) {
    std::string escaped;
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
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            plain += static_cast<char>(std::stoi(std::string{text.substr(i + 1, 2)}, nullptr, 16));
            i += 2;
        } else {
            plain += text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

std::optional<std::string> GetLocalIPv4() {
    if (!Device::IsNetworkReachable()) return std::nullopt;
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) != 0) return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.data(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    std::array<char, INET_ADDRSTRLEN> text{};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    std::optional<std::string> result;
    if (inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size())) result = text.data();
    freeaddrinfo(found);
    return result;
}

}  // namespace BasisHelper

namespace Helper {

std::string MD5Hex(std::string_view bytes) {
    std::string text;
    for (const uint8_t byte : Md5{}.Of(bytes)) text += fmt::format("{:02X}", byte);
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
    return MD5Hex(ascii);
}

std::string Base64Encode(std::string_view text) {
    std::string encoded(4 * ((text.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(static_cast<size_t>(length));
    return encoded;
}

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw FormatError{"not Base64"};
    std::string decoded(3 * (text.size() / 4), '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) throw FormatError{"not Base64"};
    // The block form counts the padding as bytes.
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    decoded.resize(static_cast<size_t>(length) - padding);
    return decoded;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower{text};
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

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

std::pair<std::string, std::string> CalculateOSInfo(std::string_view osText) {
    const size_t space = osText.rfind(' ');
    if (space == std::string_view::npos) return {"unknown", "unknown"};
    return {std::string{osText.substr(0, space)}, std::string{osText.substr(space)}};
}

const std::string& OS_INFO() {
    Identity& identity = State();
    if (identity.osVersion.empty())
        std::tie(identity.osInfo, identity.osVersion) = CalculateOSInfo(Device::OperatingSystem());
    return identity.osInfo;
}

const std::string& OS_VERSION() {
    OS_INFO();
    return State().osVersion;
}

}  // namespace ApplicationHelper

}  // namespace Zuv
