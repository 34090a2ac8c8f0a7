#pragma once

#include "engine/core/Bytes.h"

namespace VyqMessagePack {

// One message of any of the game's protocols. On the wire: [int32 length, header included][int32 type][payload].
struct MessagePack {
    static constexpr int HeaderSize = 8;
    // The longest frame that a reader of loose framing waits for, and the longest that the match server's link
    // carries: that server's frames were always read in pieces too short for a longer one ever to be whole.
    static constexpr int MaxAwaitedLength = 65536;
    // The longest frame that the backend's link puts together: far above its longest message, a page of bulletins of
    // about 70 KB, and small enough to hold.
    static constexpr int MaxFrameLength = 1 << 20;

    static Bytes Serialize2(const MessagePack& pack);
    static Bytes Serialize2(int32_t type, ByteView payload);
    // Reads the frame at the start of the bytes. Throws FormatError when it is not whole.
    static MessagePack Deserialize2(ByteView serData);

    friend bool operator==(const MessagePack&, const MessagePack&) = default;

    int32_t InnerType = 0;
    Bytes Data;
};

}  // namespace VyqMessagePack
