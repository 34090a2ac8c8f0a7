#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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

// A message type of any protocol.
struct Type {
    template <class Number>
    Type(Number number) : number(static_cast<int32_t>(number)) {}
    int32_t number;
};

inline constexpr int32_t NoFrame = -1;
// The type that the frames of the key exchange count as: the peer's offer, and the client's reply.
inline constexpr int32_t KeyExchange = -2;

// Which way a frame goes: a request in from the client, or an answer out to it.
enum class Way { In, Out };
// A cut at one byte of one frame: `frame` counts the frames of that way from the call on (0 is the next one), only
// those of `type` where it is given, and the connection is dropped after `byte` bytes of that frame, or after all but
// its last one if it is shorter. A request cut so is never handled; an answer reaches the client as far as the cut.
struct Cut {
    Way way = Way::Out;
    int64_t frame = 0;
    int64_t byte = 0;
    std::optional<Type> type;
};
// Where a cut landed.
struct LandedCut {
    Way way = Way::Out;
    int32_t type = 0;
    int64_t byte = 0;
    int64_t length = 0;
};

// Where in a peer's streams a cut falls, and where the cuts landed. One cut waits at a time; a new one replaces it.
class Cutter {
public:
    void Arm(const Cut& cut) { pending = cut; }
    bool IsWaiting() const { return pending.has_value(); }
    bool Waits(Way way) const { return pending && pending->way == way; }
    const std::vector<LandedCut>& Landed() const { return landed; }

    // A frame of that type and size goes out: how many of its bytes leave before the connection drops, when the cut
    // falls in it.
    std::optional<int64_t> PlaceOut(int32_t type, int64_t size);
    // A whole frame of that type came in.
    void CountIn(int32_t type);
    // Whether the connection drops before the next byte of the frame that is coming in, of which `partial` has come;
    // `ahead` is what has come after it, which may tell the frame's header before it is in.
    bool FallsBefore(ByteView partial, ByteView ahead, bool isKeyExchange);

private:
    std::optional<Cut> pending;
    std::vector<LandedCut> landed;
};

}  // namespace PeerWire
