/*
 * Keeps the playing state of sources by game time and passes it on to the mixer. Play just notes
 * the clip and joins the roster; StepAll then steps the playing sources in the audio phase, and
 * Step ends the sound, or starts or adjusts its channel.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Scene.h"

DEFINE_COMPONENT(AudioSource)
DEFINE_COMPONENT(AudioListener)

namespace {

// Above 0, so that the time played still advances and a sound that does not loop comes to its end.
constexpr float LowestPitch = 0.01f;
// Nearer than this, a sound draws toward the middle instead of jumping from ear to ear.
constexpr float FullPanDistance = 12;
constexpr float WidestPan = 0.6f;

AppStatic<Roster<AudioSource>> roster;
const FrameHook hook{FramePhase::Audio, &AudioSource::StepAll};

Ref<AudioListener> ActiveListener() {
    static Ref<AudioListener> listener;
    if (listener && listener->IsActiveAndEnabled()) return listener;
    const auto all = Scene::FindAll<AudioListener>();
    const auto found = std::ranges::find_if(all, [](Ref<AudioListener> candidate) { return candidate->Enabled(); });
    return listener = found == all.end() ? nullptr : *found;
}

}  // namespace

void AudioSource::Play() {
    Stop();
    if (!clip || !IsActiveAndEnabled()) return;
    playing = clip;
    secondsPlayed = 0;
    roster->Add(this);
}

void AudioSource::Stop() {
    playing = {};
    // A channel comes from Step alone, which had a mixer, so the pointer is not tested here.
    if (channel) Mixer::Current()->Release(*std::exchange(channel, std::nullopt));
}

bool AudioSource::IsPlaying() const {
    return bool{playing};
}

Mixer::Levels AudioSource::HeardLevels() const {
    Mixer::Levels levels{Clamp01(volume), std::max(pitch, LowestPitch), 0, loop};
    const Ref<AudioListener> listener = spatialBlend > 0 ? ActiveListener() : nullptr;
    if (!listener) return levels;

    const Vec3 offset = object->Position() - listener->object->Position();
    const float share = InverseLerp(0, maxDistance, Length(offset));
    // With maxDistance 200, no rolloff curve and a distance of 50, the share is 0.25 and the
    // factor 0.75; a blend of 0.5 makes it 0.875.
    levels.gain *= Lerp(1, Clamp01(rolloff.keys.empty() ? 1 - share : rolloff.Evaluate(share)), spatialBlend);
    // Straight to the right, a distance of 6 gives 0.5 and a pan of 0.3; from 12 on the pan stays
    // at 0.6.
    const float rightward = Dot(offset, listener->object->Right()) / std::max(Length(offset), FullPanDistance);
    levels.pan = rightward * WidestPan * Clamp01(spatialBlend);
    return levels;
}

void AudioSource::OnCreate() {
    isAboutToPlay = playOnCreate;
}

void AudioSource::OnEnable() {
    // The flag is used up here, so enabling the source again later does not restart it.
    if (std::exchange(isAboutToPlay, false)) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnPause(bool paused) {
    if (channel) Mixer::Current()->SetPaused(*channel, paused);
}

void AudioSource::StepAll() {
    roster->Run([](const AudioSource& source) { return source.IsPlaying(); },
                [](AudioSource& source) { source.Step(); });
}

// Game time alone says when a sound ends, so that it is the same with and without a device.
void AudioSource::Step() {
    if (!loop && secondsPlayed >= playing.Length()) return Stop();
    secondsPlayed += Time::DeltaTime * std::max(pitch, LowestPitch);
    // If `loop` is turned off midway, the current round still plays to its end.
    if (loop) secondsPlayed = std::fmod(secondsPlayed, playing.Length());

    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    if (channel) {
        mixer->Adjust(*channel, HeardLevels());
    } else {
        // Start may answer nothing while the samples are being made; the channel then stays empty
        // and the next step tries again.
        channel = mixer->Start(playing, HeardLevels());
    }
}
