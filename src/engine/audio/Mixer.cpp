#include "engine/audio/Mixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <span>

#include "engine/core/AppStatic.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace {

AppStatic<Mixer> mixer;

}  // namespace

struct Mixer::Output {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
};

Mixer* Mixer::Current() {
    return Lifecycle::Options().headless || !mixer->output->context ? nullptr : &*mixer;
}

Mixer::Mixer() : output(std::make_unique<Output>()) {
    if (!output->context) {
        Log::Warning("There is no sound device; the game runs silent");
        return;
    }
    alcMakeContextCurrent(output->context);
    alDistanceModel(AL_NONE);  // Sources work out their own roll-off.
}

Mixer::~Mixer() {
    const auto [device, context] = *output;
    if (context) {
        for (const Buffer& buffer : buffers) alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

Mixer::Buffer* Mixer::Find(const Sound& sound) {
    const auto found = std::ranges::find(buffers, sound, &Buffer::sound);
    return found == buffers.end() ? nullptr : &*found;
}

void Mixer::Prepare(const Sound& sound) {
    if (Find(sound)) return;
    buffers.push_back({sound});
    Threads::RunInBackground([self = Ref<Mixer>{this}, sound] {
        Threads::Post([self, sound, samples = sound.Synthesize()] {
            if (self) self->Store(sound, samples);
        });
    });
}

void Mixer::Store(const Sound& sound, const std::vector<int16_t>& samples) {
    ALuint& name = Find(sound)->name;
    alGenBuffers(1, &name);
    alBufferData(name, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(std::span{samples}.size_bytes()),
                 Sound::SampleRate);
}

std::optional<Mixer::Channel> Mixer::Start(const Sound& sound, const Levels& levels) {
    Prepare(sound);
    const ALuint buffer = Find(sound)->name;
    ALuint source = 0;
    if (buffer != 0) alGenSources(1, &source);
    if (source == 0) return std::nullopt;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    Adjust(source, levels);
    alSourcePlay(source);
    return source;
}

void Mixer::Adjust(Channel channel, const Levels& levels) {
    alSourcef(channel, AL_GAIN, levels.gain);
    alSourcef(channel, AL_PITCH, levels.pitch);
    alSourcei(channel, AL_LOOPING, levels.loop);
    // On a half circle in front of the listener.
    alSource3f(channel, AL_POSITION, levels.pan, 0, -std::sqrt(1 - levels.pan * levels.pan));
}

void Mixer::SetPaused(Channel channel, bool paused) {
    ALint state = 0;
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(channel);
    if (!paused && state == AL_PAUSED) alSourcePlay(channel);
}

void Mixer::Release(Channel channel) {
    alDeleteSources(1, &channel);
}
