/*
 * Plays sounds through OpenAL, whose functions are looked up at run time. Prepare enters a sound
 * in `buffers` with the name 0 and has it synthesized in the background; Store later uploads the
 * samples and sets the name, and from then on Start can give out a source as a channel. Current
 * answers null without a context, so the methods that work on channels call OpenAL without testing
 * for one.
 */
#include "engine/audio/Mixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <span>
#include <string>

#include "engine/core/AppStatic.h"
#include "engine/core/Library.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace {

AppStatic<Mixer> mixer;

// The sound library is opened when the first mixer is made and not linked, so that a headless process, which never
// makes one, never loads it nor the sound servers' libraries that it pulls in. Its header gives the types; the table
// holds the functions used here.
// clang-format off
#define HENHOUSE_AL_FUNCTIONS(X) \
    X(alcOpenDevice, alcOpenDevice) \
    X(alcCreateContext, alcCreateContext) \
    X(alcMakeContextCurrent, alcMakeContextCurrent) \
    X(alcDestroyContext, alcDestroyContext) \
    X(alcCloseDevice, alcCloseDevice) \
    X(alDistanceModel, alDistanceModel) \
    X(alDeleteBuffers, alDeleteBuffers) \
    X(alGenBuffers, alGenBuffers) \
    X(alBufferData, alBufferData) \
    X(alGenSources, alGenSources) \
    X(alSourcei, alSourcei) \
    X(alSourcef, alSourcef) \
    X(alSource3f, alSource3f) \
    X(alSourcePlay, alSourcePlay) \
    X(alSourcePause, alSourcePause) \
    X(alGetSourcei, alGetSourcei) \
    X(alDeleteSources, alDeleteSources)
// clang-format on
struct AlApi {
    HENHOUSE_AL_FUNCTIONS(HENHOUSE_LIBRARY_SLOT)
};

using AlLibrary = FunctionTable<AlApi>;

AlLibrary Open() {
    return OpenFunctions<AlApi>("libopenal.so.1", "The sound library",
                                [](Library& library, AlApi& api) { HENHOUSE_AL_FUNCTIONS(HENHOUSE_LIBRARY_LOOK) });
}

// The local static opens the library at the first call and just once; a failure is kept too, in
// its `error`.
const AlLibrary& Loaded() {
    static const AlLibrary library = Open();
    return library;
}

// Only once Loaded() has loaded.
const AlApi& Al() {
    return Loaded().api;
}

}  // namespace

// The members depend on one another in the order of declaration: no device is opened after a load
// error, and no context is made without a device.
struct Mixer::Output {
    const std::string& error = Loaded().error;
    ALCdevice* device = error.empty() ? Al().alcOpenDevice(nullptr) : nullptr;
    ALCcontext* context = device ? Al().alcCreateContext(device, nullptr) : nullptr;
};

Mixer* Mixer::Current() {
    // The headless test has to come first, since touching `mixer` is what makes it and loads the
    // library.
    return Lifecycle::Options().headless || !mixer->output->context ? nullptr : &*mixer;
}

Mixer::Mixer() : output(std::make_unique<Output>()) {
    if (!output->error.empty()) {
        Log::Warning("{}; the game runs silent", output->error);
        return;
    }
    if (!output->context) {
        Log::Warning("There is no sound device; the game runs silent");
        return;
    }
    Al().alcMakeContextCurrent(output->context);
    Al().alDistanceModel(AL_NONE);  // Sources work out their own roll-off.
}

Mixer::~Mixer() {
    ALCdevice* const device = output->device;
    ALCcontext* const context = output->context;
    if (context) {
        // Buffers need the current context to be deleted. The context must then be let go before
        // it is destroyed, and the device can close only after that.
        for (const Buffer& buffer : buffers) Al().alDeleteBuffers(1, &buffer.name);
        Al().alcMakeContextCurrent(nullptr);
        Al().alcDestroyContext(context);
    }
    if (device) Al().alcCloseDevice(device);
}

Mixer::Buffer* Mixer::Find(const Sound& sound) {
    const auto found = std::ranges::find(buffers, sound, &Buffer::sound);
    return found == buffers.end() ? nullptr : &*found;
}

void Mixer::Prepare(const Sound& sound) {
    if (Find(sound)) return;
    // Entered before the samples exist, so that another call for the same sound finds it and does
    // not synthesize it twice.
    buffers.push_back({sound});
    // The background part does nothing but synthesize; `buffers` and OpenAL are left to the posted
    // function. The mixer may be gone by the time that runs, hence its test.
    Threads::RunInBackground([self = Ref<Mixer>{this}, sound] {
        Threads::Post([self, sound, samples = sound.Synthesize()] {
            if (self) self->Store(sound, samples);
        });
    });
}

void Mixer::Store(const Sound& sound, const std::vector<int16_t>& samples) {
    // Prepare has made the entry and nothing removes entries, so Find succeeds.
    ALuint& name = Find(sound)->name;
    Al().alGenBuffers(1, &name);
    // OpenAL takes the size in bytes, two a sample, and copies the data, so `samples` may go
    // afterwards.
    Al().alBufferData(name, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(std::span{samples}.size_bytes()),
                      Sound::SampleRate);
}

std::optional<Mixer::Channel> Mixer::Start(const Sound& sound, const Levels& levels) {
    Prepare(sound);
    const ALuint buffer = Find(sound)->name;
    ALuint source = 0;
    if (buffer != 0) Al().alGenSources(1, &source);
    // The source is still 0 both when the buffer is not ready and when OpenAL has none left to
    // give.
    if (source == 0) return std::nullopt;
    Al().alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Positions are then offsets from the listener, so the listener itself need not be moved.
    Al().alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    Adjust(source, levels);
    Al().alSourcePlay(source);
    return source;
}

// The pan must stay within -1 and 1, or the root below is not a number. A pan of 0.6 gives the
// position (0.6, 0, -0.8), at distance 1.
void Mixer::Adjust(Channel channel, const Levels& levels) {
    Al().alSourcef(channel, AL_GAIN, levels.gain);
    Al().alSourcef(channel, AL_PITCH, levels.pitch);
    Al().alSourcei(channel, AL_LOOPING, levels.loop);
    // On a half circle in front of the listener.
    Al().alSource3f(channel, AL_POSITION, levels.pan, 0, -std::sqrt(1 - levels.pan * levels.pan));
}

// The state is asked first because playing a source that already plays would start it over, and
// one that has stopped must not be started by the end of a pause.
void Mixer::SetPaused(Channel channel, bool paused) {
    ALint state = 0;
    Al().alGetSourcei(channel, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) Al().alSourcePause(channel);
    if (!paused && state == AL_PAUSED) Al().alSourcePlay(channel);
}

void Mixer::Release(Channel channel) {
    // This also stops a source that is still playing.
    Al().alDeleteSources(1, &channel);
}
