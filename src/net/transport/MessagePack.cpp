/*
 * Writes and reads the wire form of a message, whose length field counts the header too: a payload
 * of 5 bytes gives 13.
 */
#include "net/transport/MessagePack.h"

namespace VyqMessagePack {

Bytes MessagePack::Serialize2(const MessagePack& pack) {
    return Serialize2(pack.InnerType, pack.Data);
}

Bytes MessagePack::Serialize2(int32_t type, ByteView payload) {
    return ByteWriter{}.Int32(static_cast<int32_t>(HeaderSize + payload.size())).Int32(type).Append(payload).Data();
}

MessagePack MessagePack::Deserialize2(ByteView serData) {
    ByteReader reader{serData};
    // Held in 64 bits so that subtracting the header size cannot overflow, even for the lowest
    // int32.
    const int64_t length = reader.Int32();
    const int32_t type = reader.Int32();
    const ByteView payload = reader.Take(length - HeaderSize);
    return {type, {payload.begin(), payload.end()}};
}

}  // namespace VyqMessagePack
