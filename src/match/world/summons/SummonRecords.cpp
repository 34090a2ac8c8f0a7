/*
 * Turns the records of the dog, the birds and the traps into bytes and back. Each Serializa writes
 * its fields in the order in which the matching Deserializa reads them, so a change to one needs
 * the same change in the other. The ReadSection functions share one reader and consume exactly
 * their own section, which leaves it at the start of whatever follows.
 */
#include "match/world/summons/SummonRecords.h"

#include "match/WorldLimits.h"

using namespace WorldLimits;

// The readers rely on a braced list being evaluated from left to right. Their floats are checked as WorldLimits says.

Bytes DogCreatInfo::Serializa() const {
    return ByteWriter{}
        .Bool(processd)
        .Int32(netID)
        .Int32(ownerPlayer)
        .Float(spd)
        .Float(pt.x)
        .Float(pt.y)
        .UInt8(abilityFlag)
        .UInt8(skinIdx)
        .Data();
}

DogCreatInfo DogCreatInfo::Deserializa(ByteView bytes) {
    ByteReader in{bytes};
    return {in.Bool(), in.Int32(), in.Int32(), ReadSpeed(in), {ReadPlace(in), ReadPlace(in)}, in.UInt8(), in.UInt8()};
}

Bytes DogPursuitInfo::Serializa() const {
    // The place goes as halves here, but as full floats in DogCreatInfo, so the two layouts cannot
    // share a reader.
    return ByteWriter{}.Bool(processd).Int32(netID).Int32(targetPlayer).Half(pt.x).Half(pt.y).Data();
}

DogPursuitInfo DogPursuitInfo::Deserializa(ByteView bytes) {
    ByteReader in{bytes};
    return {in.Bool(), in.Int32(), in.Int32(), {ReadHalfPlace(in), ReadHalfPlace(in)}};
}

Bytes DogCaptureInfo::Serializa() const {
    return ByteWriter{}
        .Bool(processd)
        .Int32(netID)
        .Int32(targetPlayer)
        .Float(captureDt)
        .Int32(ckHpOncapture)
        .UInt8(atkState)
        .Data();
}

DogCaptureInfo DogCaptureInfo::Deserializa(ByteView bytes) {
    ByteReader in{bytes};
    return {in.Bool(), in.Int32(), in.Int32(), ReadAmount(in), in.Int32(), in.UInt8()};
}

Bytes DogBackInfo::Serializa() const {
    return ByteWriter{}.Bool(processd).Int32(netID).Int32(reason).Data();
}

DogBackInfo DogBackInfo::Deserializa(ByteView bytes) {
    ByteReader in{bytes};
    // The enum is fixed to int32_t, so the cast keeps the number as sent: 3 is HoldOver.
    return {in.Bool(), in.Int32(), static_cast<Reason>(in.Int32())};
}

Bytes DogBeAtkInfo::Serializa() const {
    return ByteWriter{}.Bool(processd).Int32(netID).Float(captureDT).Float(damage).Data();
}

DogBeAtkInfo DogBeAtkInfo::Deserializa(ByteView bytes) {
    ByteReader in{bytes};
    return {in.Bool(), in.Int32(), ReadAmount(in), ReadAmount(in)};
}

Bytes DogMovingInfo::Serializa() const {
    return ByteWriter{}.Half(Pos.x).Half(Pos.z).Half(Dir.y).Data();
}

DogMovingInfo DogMovingInfo::Deserializa(ByteView bytes) {
    ByteReader in{bytes};
    // The id is not in the bytes and comes back as 0, so the caller has to supply it. Height is
    // lost as well: (3, 1, 7) returns as (3, 0, 7).
    return {0, {ReadHalfPlace(in), 0, ReadHalfPlace(in)}, {0, ReadHalfAmount(in), 0}};
}

std::optional<DogRelinkInfo> DogRelinkInfo::ReadSection(ByteReader& in) {
    // The first byte tells whether a dog follows. Without one, that byte is the whole section and
    // nothing more may be read.
    if (in.UInt8() != 1) return std::nullopt;
    return DogRelinkInfo{in.Int32(),     in.Int32(),     in.Int32(),
                         in.Int32(),     in.Int32(),     {ReadPlace(in), ReadPlace(in)},
                         ReadAmount(in), ReadAmount(in), in.UInt8()};
}

// A dying bird is only its state byte.
std::vector<BirdRelinkInfo> BirdRelinkInfo::ReadSection(ByteReader& in) {
    constexpr uint8_t Dying = 2;
    std::vector<BirdRelinkInfo> birds;
    for (int left = in.UInt8(); left > 0; --left) {
        // The state byte must be read for every entry, even a skipped one. With a count of 2 and a
        // dying bird first, one byte is passed over and the full second record follows. The state
        // byte itself is not kept; the record gets 0.
        if (in.UInt8() != Dying) birds.push_back({in.Int32(), 0, {ReadPlace(in), 0, ReadPlace(in)}, in.Int32()});
    }
    return birds;
}

// So is a trap that is no longer armed.
std::vector<NetTrapInfo> NetTrapInfo::ReadSection(ByteReader& in) {
    constexpr uint8_t Armed = 0;
    std::vector<NetTrapInfo> traps;
    for (int left = in.UInt8(); left > 0; --left) {
        // Only id, x and z follow an armed trap's state byte; the player and health keep their
        // defaults of 0.
        if (in.UInt8() == Armed) traps.push_back({in.Int32(), {ReadPlace(in), 0, ReadPlace(in)}});
    }
    return traps;
}
