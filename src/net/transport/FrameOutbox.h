#pragma once

#include <deque>

#include "engine/core/Bytes.h"

// Frames waiting to be sent. They leave in chunks cut by byte count; the outbox remembers where a chunk has cut a
// frame. It has no lock: its owner must keep taking and sending in one order anyway.
class FrameOutbox {
public:
    void Push(int32_t type, ByteView payload);
    // Empty when nothing waits.
    Bytes TakeChunk(size_t maxSize);
    // What the last chunk left of a frame, so that the stream is between two frames afterwards.
    Bytes TakeRestOfCutFrame();
    // The frames that have not left whole, the one cut by the last chunk among them.
    size_t FramesLeft() const { return frames.size(); }

private:
    std::deque<Bytes> frames;
    size_t takenOfFirst = 0;
};
