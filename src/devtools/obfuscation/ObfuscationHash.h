#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The hashed member names that a renaming build gives, computed the same way at run time, so that JSON written with
// the plain names can still be read into renamed members.
namespace Zuv::Obfuscation {

// Code points that hashed names never hold; the renaming build uses the same table.
inline const std::vector<int32_t> defaultSkipTable{'.', '/', '\\', ':', '*', '?', '"', '<', '>', 0};

class ObfuscationHashGen {
public:
    ObfuscationHashGen(std::optional<std::string> seed, int32_t digestBytes, int32_t firstCodePoint,
                       int32_t alphabetPowerOfTwo, std::vector<int32_t> skipTable = defaultSkipTable);

    std::string GetHash(const std::string& name) const;  // UTF-8 out.
    std::u16string GetHash16(const std::string& name) const;

    // From the common configuration's "Obfuscation"/"Config"; does nothing once done. A missing configuration logs
    // an error and leaves the generator off; a bad number throws.
    static void InitWithConfig();
    static void Init(std::optional<std::string> seed, int32_t digestBytes, int32_t firstCodePoint,
                     int32_t alphabetPowerOfTwo);
    static bool Inited();
    static void Reset();  // Off again, for tests.
    // The shared generator's hash. Before it is set up, the name stays as it is (and a warning says so once).
    static std::string Translate(const std::string& name);

    int32_t DigestBytes() const { return digestBytes; }

private:
    std::optional<std::string> seed;
    int32_t digestBytes, firstCodePoint, bitsPerCharacter;
    std::vector<int32_t> skipTable;
};

// The character values that `bits` bits at a time give over the digest, each byte from its low bits up; the value
// still being built when the bytes run out is left off.
std::vector<uint32_t> DigestValues(std::span<const uint8_t> digest, int bits);
char16_t CharacterFor(uint32_t value, int32_t firstCodePoint, const std::vector<int32_t>& skipTable);

// The object with, for each key, a further key holding its hashed form; the keys as read stay. Sets the shared
// generator up from the configuration first, where it is not yet.
boost::json::object WithHashedKeys(const boost::json::object& object);

// Reads a described record from JSON that may use the plain names of renamed members.
template <class T>
T ReadObfuscated(const boost::json::value& json) {
    return boost::json::value_to<T>(boost::json::value(WithHashedKeys(json.as_object())));
}

}  // namespace Zuv::Obfuscation
