#pragma once

#include <cstdint>

// Diffie-Hellman in the group that the servers use. The modulus has 45 bits: it hides traffic from a casual look and
// from nothing more.
namespace DrelkClientLib::DH64 {

inline constexpr uint64_t p = 27473498376791;
inline constexpr uint64_t g = 5;

// Answers a private value from the system's random source and sets its public value.
uint64_t KeyPair(uint64_t& publicKey);
// Throws FormatError when either value is 0.
uint64_t Secret(uint64_t privateKey, uint64_t anotherPublicKey);

}  // namespace DrelkClientLib::DH64
