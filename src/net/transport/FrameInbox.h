#pragma once

#include <mutex>
#include <vector>

#include "net/transport/MessagePack.h"

// Cuts a byte stream into frames on the thread that receives it, and holds them for the main thread.
class FrameInbox {
public:
    // Answers how many frames the chunk completed. Noise is skipped a byte at a time until a plausible length leads.
    int Append(ByteView chunk);
    // The whole frames, oldest first.
    std::vector<VyqMessagePack::MessagePack> TakeAll();
    // Call between two connections, so that the new stream does not continue a frame of the old one.
    void DropPartialFrame();

private:
    std::mutex mutex;
    Bytes uncut;
    std::vector<VyqMessagePack::MessagePack> frames;
};
