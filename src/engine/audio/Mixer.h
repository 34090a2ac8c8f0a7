#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/Ref.h"

// The sound device, with the samples made so far and the channels that play them.
class Mixer : public Object {
public:
    using Channel = unsigned;

    struct Levels {
        float gain = 1, pitch = 1;
        float pan = 0;  // From -1, left, to 1.
        bool loop = false;
    };

    // Null in a headless run and when there is no device.
    static Mixer* Current();

    Mixer();
    ~Mixer() override;

    // Has the samples made in the background, unless that was done before.
    void Prepare(const Sound& sound);
    // Empty while the samples are being made, or when every channel is taken.
    std::optional<Channel> Start(const Sound& sound, const Levels& levels);
    void Adjust(Channel channel, const Levels& levels);
    void SetPaused(Channel channel, bool paused);
    void Release(Channel channel);

private:
    struct Buffer {
        Sound sound;
        unsigned name = 0;  // 0 until the samples are there.
    };

    Buffer* Find(const Sound& sound);
    void Store(const Sound& sound, const std::vector<int16_t>& samples);

    struct Output;
    std::unique_ptr<Output> output;
    std::vector<Buffer> buffers;
};
