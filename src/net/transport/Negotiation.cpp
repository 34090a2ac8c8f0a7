#include "net/transport/Negotiation.h"

#include <utility>

#include "net/transport/DH64.h"
#include "net/transport/MessagePack.h"

using VyqMessagePack::MessagePack;

namespace DrelkClientLib {
namespace {

// The two types have this meaning only in the first frame of each direction.
constexpr int32_t KeyOfferType = 8;
constexpr int32_t KeyReplyType = 9;
constexpr uint8_t KeyExchangeVersion = 1;

bool HoldsFirstFrame(ByteView bytes) {
    if (bytes.size() < sizeof(int32_t)) return false;
    const int32_t length = ByteReader{bytes}.Int32();
    if (length < MessagePack::HeaderSize || length > MessagePack::MaxAwaitedLength) {
        throw FormatError{"the first frame claims " + std::to_string(length) + " bytes"};
    }
    return length <= std::ssize(bytes);
}

}  // namespace

Negotiation::Outcome Negotiation::Receive(ByteView bytes) {
    Outcome outcome;
    if (hasFailed) return outcome;
    gathered.insert(gathered.end(), bytes.begin(), bytes.end());
    if (!hasEnded) {
        try {
            if (!HoldsFirstFrame(gathered)) return outcome;
            const MessagePack first = MessagePack::Deserialize2(gathered);
            if (first.InnerType == KeyOfferType) {
                AgreeOnKey(first.Data, outcome);
                gathered.erase(gathered.begin(), gathered.begin() + MessagePack::HeaderSize + std::ssize(first.Data));
            }
        } catch (const std::exception& error) {
            outcome.failure = error.what();
            hasFailed = true;
            gathered.clear();
            return outcome;
        }
        hasEnded = true;
    }
    outcome.received = std::exchange(gathered, {});
    if (decryptor) decryptor->XORKeyStream(outcome.received);
    return outcome;
}

void Negotiation::Encipher(Bytes& bytes) {
    if (encryptor) encryptor->XORKeyStream(bytes);
}

void Negotiation::AgreeOnKey(ByteView offer, Outcome& outcome) {
    ByteReader reader{offer};
    if (reader.UInt8() != KeyExchangeVersion) throw FormatError{"unknown kind of key exchange"};
    const uint64_t serverPublicKey = reader.UInt64();

    uint64_t publicKey = 0;
    const uint64_t privateKey = DH64::KeyPair(publicKey);
    outcome.reply = MessagePack::Serialize2(KeyReplyType, ByteWriter{}.UInt8(KeyExchangeVersion).UInt64(publicKey));
    // The server's value is a power of the generator, reduced: one of the modulus or above cannot be its own, and the
    // key taken from it would only show as garbage or silence later.
    if (serverPublicKey >= DH64::p) throw FormatError{"the server's public key is out of range"};
    const uint64_t secret = DH64::Secret(privateKey, serverPublicKey);
    // Each key stream is keyed with the secret's eight little-endian bytes.
    const Bytes key = ByteWriter{}.UInt64(secret).Data();
    encryptor.emplace(key);
    decryptor.emplace(key);
}

}  // namespace DrelkClientLib
