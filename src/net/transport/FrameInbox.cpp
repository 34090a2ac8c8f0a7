#include "net/transport/FrameInbox.h"

#include <utility>

#include "engine/core/Log.h"

using VyqMessagePack::MessagePack;

int FrameInbox::Append(ByteView chunk) {
    const std::scoped_lock lock{mutex};
    uncut.insert(uncut.end(), chunk.begin(), chunk.end());

    int completed = 0;
    int runts = 0;
    ByteView rest = uncut;
    while (rest.size() >= sizeof(int32_t)) {
        const int32_t length = ByteReader{rest}.Int32();
        const bool isWhole = length <= std::ssize(rest);
        if (length <= 0 || (!isWhole && length > MessagePack::MaxAwaitedLength)) {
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
    uncut.erase(uncut.begin(), uncut.end() - std::ssize(rest));

    if (runts > 0) Log::Warning("Dropped {} frame(s) shorter than a header", runts);
    return completed;
}

std::vector<MessagePack> FrameInbox::TakeAll() {
    const std::scoped_lock lock{mutex};
    return std::exchange(frames, {});
}

void FrameInbox::DropPartialFrame() {
    const std::scoped_lock lock{mutex};
    uncut.clear();
}
