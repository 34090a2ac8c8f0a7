#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Bytes.h"

// What the scripted peers speak, written apart from the game's own framing and cipher so that they cannot share a
// mistake with it.
namespace PeerWire {

inline constexpr int32_t KeyOfferType = 8;
inline constexpr int32_t KeyReplyType = 9;
inline constexpr size_t HeaderSize = 8;
inline constexpr uint64_t PrivateKey = 0x1234'5678'9ABC;

struct Frame {
    int32_t type = 0;
    Bytes payload;
};

uint64_t Power(uint64_t base, uint64_t exponent);
// The key-exchange frame that opens an enciphered connection.
Bytes KeyOffer();
// The secret, from the client's reply to the offer. Throws FormatError when it is no reply.
uint64_t SecretFrom(const Frame& reply);

class KeyStream {
public:
    explicit KeyStream(uint64_t key);
    Bytes Apply(Bytes bytes);

private:
    std::array<int, 256> state;
    int first = 0;
    int second = 0;
};

Bytes Framed(int32_t type, const Bytes& payload);
// Takes the first whole frame off the bytes. Throws FormatError for a length that no frame can have.
std::optional<Frame> CutFrame(Bytes& bytes);

}  // namespace PeerWire
