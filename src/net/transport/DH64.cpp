/*
 * Makes key pairs and shared secrets by modular exponentiation. Each side raises the other's
 * public value to its own private one, and both arrive at the same number.
 */
#include "net/transport/DH64.h"

#include <random>

#include "engine/core/Errors.h"

namespace DrelkClientLib::DH64 {
namespace {

uint64_t MultiplyModP(uint64_t a, uint64_t b) {
    // The product of two 64-bit values needs up to 128 bits before it is reduced.
    return static_cast<uint64_t>(static_cast<__uint128_t>(a) * b % p);
}

uint64_t PowerModP(uint64_t base, uint64_t exponent) {
    if (base == 0) throw FormatError{"DH64 zero public key"};
    if (exponent == 0) throw FormatError{"DH64 zero private key"};
    uint64_t result = 1;
    // Square and multiply: for exponent 5, binary 101, the result takes in base^1 and base^4.
    for (; exponent > 0; exponent /= 2) {
        if (exponent % 2 == 1) result = MultiplyModP(result, base);
        base = MultiplyModP(base, base);
    }
    return result;
}

}  // namespace

uint64_t KeyPair(uint64_t& publicKey) {
    // Not the engine's stream: whoever knows the seed could replay that.
    std::random_device source{"/dev/urandom"};
    std::uniform_int_distribution<uint64_t> draw{0, INT32_MAX - 1};
    const uint64_t high = draw(source);
    // The added 1 keeps low from 1 to 2147483647, so the private key cannot be 0, which PowerModP
    // refuses.
    const uint64_t low = draw(source) + 1;
    const uint64_t privateKey = high << 32 | low;
    publicKey = PowerModP(g, privateKey);
    return privateKey;
}

uint64_t Secret(uint64_t privateKey, uint64_t anotherPublicKey) {
    return PowerModP(anotherPublicKey, privateKey);
}

}  // namespace DrelkClientLib::DH64
