/*
 * Append gathers the stream's bytes in uncut, and Cut moves the whole frames from there into
 * frames, which TakeAll hands over in one batch. One mutex guards the bytes, the frames, the fault
 * and the time of the partial frame, so both threads may call in. A fault makes Append ignore its
 * input until DropPartialFrame clears it.
 */
#include "net/transport/FrameInbox.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "net/transport/NetworkClock.h"

using VyqMessagePack::MessagePack;

int FrameInbox::Append(ByteView chunk) {
    const std::scoped_lock lock{mutex};
    if (fault) return 0;
    uncut.insert(uncut.end(), chunk.begin(), chunk.end());

    int completed = 0;
    int runts = 0;
    Cut(completed, runts);
    if (runts > 0) Log::Warning("Dropped {} frame(s) shorter than a header", runts);
    return completed;
}

void FrameInbox::Cut(int& completed, int& runts) {
    const bool isStrict = framing == Framing::Strict;
    ByteView rest = uncut;
    while (rest.size() >= sizeof(int32_t)) {
        const int32_t length = ByteReader{rest}.Int32();
        const bool isWhole = length <= std::ssize(rest);
        if (isStrict && (length < MessagePack::HeaderSize || length > longest)) {
            // Frames cut before the bad length stay in frames and are still counted; the bytes
            // from that length on are discarded.
            fault = Format("a frame claims {0} bytes", length);
            rest = {};
            break;
        }
        // In loose framing a length of 70000 is skipped unless all its bytes are here, while a
        // length of 3 passes and is dropped below as a runt.
        if (length <= 0 || (!isWhole && length > MessagePack::MaxAwaitedLength && !isStrict)) {
            rest = rest.subspan(1);
            continue;
        }
        if (!isWhole) break;

        if (length < MessagePack::HeaderSize) {
            ++runts;
        } else {
            frames.push_back(MessagePack::Deserialize2(rest));
            ++completed;
        }
        rest = rest.subspan(length);
    }
    // While no frame completes, the same one is still awaited and keeps its start time; otherwise
    // the leftover began with this chunk.
    const bool wasHeld = completed == 0 && partialSince;
    // The rest is a tail of uncut, so its size tells how much to keep.
    uncut.erase(uncut.begin(), uncut.end() - std::ssize(rest));
    if (uncut.empty()) {
        partialSince.reset();
    } else if (!wasHeld) {
        partialSince = Clock::iclock64();
    }
}

std::vector<MessagePack> FrameInbox::TakeAll() {
    const std::scoped_lock lock{mutex};
    return std::exchange(frames, {});
}

void FrameInbox::DropPartialFrame() {
    const std::scoped_lock lock{mutex};
    uncut.clear();
    fault.reset();
    partialSince.reset();
}

std::optional<std::string> FrameInbox::Fault() {
    const std::scoped_lock lock{mutex};
    return fault;
}

std::optional<int64_t> FrameInbox::PartialSince() {
    const std::scoped_lock lock{mutex};
    return partialSince;
}

std::optional<std::string> FrameInbox::Broken(int64_t now) {
    const std::scoped_lock lock{mutex};
    if (fault) return fault;
    if (partialSince && now - *partialSince >= PartialFrameLimitMs) {
        return Format("a frame is unfinished after {0} ms", now - *partialSince);
    }
    return std::nullopt;
}
