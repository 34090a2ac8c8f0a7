#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/scene/Component.h"

// Plays one sound at a time, and stops when disabled. Without a sound device it is silent but still reports playing
// for the sound's length.
class AudioSource : public Component {
public:
    Sound clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnCreate = false;
    float spatialBlend = 0;  // 0 is heard everywhere, 1 comes from the object.
    float maxDistance = 200;
    Curve rolloff;  // Gain by distance, with 1 at maxDistance. Empty: linear.

    void Play();  // Nothing while disabled, inactive or without a clip.
    void Stop();
    bool IsPlaying() const;
    // Its gain and place as the listener hears it now.
    Mixer::Levels HeardLevels() const;

    COMPONENT(AudioSource, Component, clip, volume, pitch, loop, playOnCreate, spatialBlend, maxDistance, rolloff)

    static void StepAll();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool paused) override;

private:
    void Step();

    Sound playing;
    float secondsPlayed = 0;
    bool isAboutToPlay = false;
    std::optional<Mixer::Channel> channel;
};

// Where positioned sounds are heard from.
class AudioListener : public Component {
public:
    COMPONENT(AudioListener, Component)
};
