/*
 * Speaks the peer's end of the connection: key exchange, cipher, framing and deliberate cuts.
 * KeyOffer goes out first, SecretFrom turns the reply into the shared secret, and such a number
 * keys a KeyStream. Framed and CutFrame are each other's inverse. Cutter keeps one pending cut,
 * which PlaceOut counts down for answers, and CountIn together with FallsBefore for requests.
 */
#include "support/PeerWire.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace PeerWire {

namespace {
constexpr uint64_t Modulus = 27473498376791;
constexpr uint64_t Generator = 5;
}  // namespace

uint64_t Power(uint64_t base, uint64_t exponent) {
    // The modulus is below 2^45, so a product of two remainders can need 90 bits and would
    // overflow 64.
    __uint128_t result = 1;
    // Square and multiply from the top bit: for 5 to the power 3 the result goes 1, 5, then 25 * 5
    // = 125.
    for (int bit = 63; bit >= 0; --bit) {
        result = result * result % Modulus;
        if (exponent >> bit & 1) result = result * base % Modulus;
    }
    return static_cast<uint64_t>(result);
}

Bytes KeyOffer() {
    return Framed(KeyOfferType, ByteWriter{}.UInt8(1).UInt64(Power(Generator, PrivateKey)).Data());
}

uint64_t SecretFrom(const Frame& reply) {
    ByteReader reader{reply.payload};
    if (reply.type != KeyReplyType || reader.UInt8() != 1 || reader.Remaining() != sizeof(uint64_t)) {
        throw FormatError{"the client's first frame is no key reply"};
    }
    return Power(reader.UInt64(), PrivateKey);
}

KeyStream::KeyStream(uint64_t key) {
    std::iota(state.begin(), state.end(), 0);
    for (int a = 0, b = 0; a < 256; ++a) {
        // The key's eight bytes are used in turn, lowest first: key 0x0102 adds 2 at a = 0, 1 at a
        // = 1, and 2 again at a = 8.
        b = (b + state[a] + static_cast<int>(key >> (a % 8 * 8) & 0xFF)) % 256;
        std::swap(state[a], state[b]);
    }
}

Bytes KeyStream::Apply(Bytes bytes) {
    // Both positions outlive the call, so a stream may be passed in pieces, but in order. Undoing
    // it takes a second KeyStream with the same key, at the same point of the stream.
    for (uint8_t& byte : bytes) {
        first = (first + 1) % 256;
        second = (second + state[first]) % 256;
        std::swap(state[first], state[second]);
        byte ^= state[(state[first] + state[second]) % 256];
    }
    return bytes;
}

Bytes Framed(int32_t type, const Bytes& payload) {
    // The length includes the header: 3 bytes of payload give 11.
    Bytes framed = ByteWriter{}.Int32(static_cast<int32_t>(HeaderSize + payload.size())).Int32(type).Data();
    framed.insert(framed.end(), payload.begin(), payload.end());
    return framed;
}

std::optional<Frame> CutFrame(Bytes& bytes) {
    if (bytes.size() < HeaderSize) return std::nullopt;
    ByteReader header{bytes};
    const size_t length = header.UInt32();
    if (length < HeaderSize) throw FormatError{"the client's stream is corrupt"};
    // Nothing is taken off until the frame is whole, so the caller can append more bytes and ask
    // again.
    if (bytes.size() < length) return std::nullopt;
    Frame frame{header.Int32(), {bytes.begin() + HeaderSize, bytes.begin() + static_cast<std::ptrdiff_t>(length)}};
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    return frame;
}

std::optional<int64_t> Cutter::PlaceOut(int32_t type, int64_t size) {
    if (!Waits(Way::Out) || size <= 0 || (pending->type && pending->type->number != type)) return std::nullopt;
    if (pending->frame > 0) {
        --pending->frame;
        return std::nullopt;
    }
    // The last byte is held back at the least: byte 50 of a 20-byte frame becomes 19.
    const int64_t byte = std::clamp<int64_t>(pending->byte, 0, size - 1);
    landed.push_back({Way::Out, type, byte, size});
    pending.reset();
    return byte;
}

void Cutter::CountIn(int32_t type) {
    if (!Waits(Way::In) || (pending->type && pending->type->number != type)) return;
    if (pending->frame > 0) --pending->frame;
}

bool Cutter::FallsBefore(ByteView partial, ByteView ahead, bool isKeyExchange) {
    if (!Waits(Way::In) || pending->frame > 0) return false;
    Bytes header{partial.begin(), partial.begin() + static_cast<std::ptrdiff_t>(std::min(partial.size(), HeaderSize))};
    // With 3 bytes in, the next 5 of the header are borrowed from what follows.
    for (size_t index = 0; header.size() < HeaderSize && index < ahead.size(); ++index) header.push_back(ahead[index]);
    std::optional<int32_t> type;
    if (isKeyExchange) {
        type = KeyExchange;
    } else if (header.size() >= HeaderSize) {
        ByteReader reader{header};
        reader.Skip(4);
        type = reader.Int32();
    }
    // A type still unknown also differs from the wanted one, so such a cut waits until the header
    // can be read.
    if (pending->type && type != pending->type->number) return false;
    const std::optional<int64_t> length =
        header.size() >= 4 ? std::optional<int64_t>{ByteReader{header}.UInt32()} : std::nullopt;
    const int64_t at = length && *length > 0 ? std::min(pending->byte, *length - 1) : pending->byte;
    const auto offset = static_cast<int64_t>(partial.size());
    if (offset < at) return false;
    landed.push_back({Way::In, type.value_or(NoFrame), offset, length.value_or(0)});
    pending.reset();
    return true;
}

}  // namespace PeerWire
