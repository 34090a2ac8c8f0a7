#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/transport/MessagePack.h"

// Cuts a byte stream into frames on the thread that receives it, and holds them for the main thread.
class FrameInbox {
public:
    // What a length that no frame can have means.
    enum class Framing {
        // Noise, skipped a byte at a time until a plausible length leads; a frame over MaxAwaitedLength counts only
        // when it is already whole.
        SkipNoise,
        // A broken stream: frames of up to the longest length are put together across reads, and after a length
        // outside that nothing more is cut until DropPartialFrame.
        Strict,
    };

    explicit FrameInbox(Framing framing = Framing::SkipNoise,
                        int32_t longest = VyqMessagePack::MessagePack::MaxFrameLength)
        : framing(framing), longest(longest) {}

    // Answers how many frames the chunk completed.
    int Append(ByteView chunk);
    // The whole frames, oldest first.
    std::vector<VyqMessagePack::MessagePack> TakeAll();
    // Call between two connections, so that the new stream does not continue a frame of the old one. It also forgets
    // a broken stream.
    void DropPartialFrame();

    // A server writes a frame whole, so its rest follows at once: one that has not come within this long means a
    // length that was wrong.
    static constexpr int64_t PartialFrameLimitMs = 5000;

    // Strict framing: why the stream cannot be read any further, once it cannot.
    std::optional<std::string> Fault();
    // Strict framing: since when (on Clock::iclock64) a frame has been held in part, if one is.
    std::optional<int64_t> PartialSince();
    // Strict framing: why the stream cannot be read any further at `now` (on Clock::iclock64): a length that no frame
    // has, or a frame held in part for PartialFrameLimitMs or longer.
    std::optional<std::string> Broken(int64_t now);

private:
    void Cut(int& completed, int& runts);

    const Framing framing;
    const int32_t longest;  // Strict framing: the longest frame that the stream can carry.
    std::mutex mutex;
    Bytes uncut;
    std::vector<VyqMessagePack::MessagePack> frames;
    std::optional<std::string> fault;
    std::optional<int64_t> partialSince;
};
