/*
 * Push serializes a frame at once, and the two Take methods copy bytes off the front of the queue.
 * A frame is popped when its last byte is taken, so takenOfFirst is non-zero only while a cut
 * frame leads.
 */
#include "net/transport/FrameOutbox.h"

#include <algorithm>

#include "net/transport/MessagePack.h"

void FrameOutbox::Push(int32_t type, ByteView payload) {
    frames.push_back(VyqMessagePack::MessagePack::Serialize2(type, payload));
}

Bytes FrameOutbox::TakeChunk(size_t maxSize) {
    Bytes chunk;
    while (!frames.empty() && chunk.size() < maxSize) {
        const ByteView rest = ByteView{frames.front()}.subspan(takenOfFirst);
        // With frames of 10 and 20 bytes and a maximum of 16, the chunk takes 10 and 6, and 14
        // remain.
        const ByteView piece = rest.first(std::min(rest.size(), maxSize - chunk.size()));
        chunk.insert(chunk.end(), piece.begin(), piece.end());
        takenOfFirst += piece.size();
        if (piece.size() == rest.size()) {
            frames.pop_front();
            takenOfFirst = 0;
        }
    }
    return chunk;
}

Bytes FrameOutbox::TakeRestOfCutFrame() {
    return takenOfFirst == 0 ? Bytes{} : TakeChunk(frames.front().size() - takenOfFirst);
}
