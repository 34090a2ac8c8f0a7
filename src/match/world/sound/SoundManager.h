#pragma once

#include "data/tables/DataSound.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class AudioSource;

// The app's one sound player. It follows the player's music and sound options.
// An object plays one sound at a time: a new one replaces the last.
class SoundManager : public Component {
public:
    static Ref<SoundManager> Instance();

    void PlayBGM(DataSound::BGM type);
    void SetBGMVolume(float volume);

    void PlayUI(Ref<SceneObject> target, DataSound::Ui type, bool isLoop);
    // Heard from where the target is.
    void PlayLevel(Ref<SceneObject> target, DataSound::Level type, float volume, float pitch, bool isLoop);
    // For a sound whose cause is gone.
    void PlayLevelInPool(Vec3 position, DataSound::Level type);
    void Stop(Ref<SceneObject> target);

    void OpenOrCloseBGM(bool isOpen);
    void OpenOrCloseSound(bool isOpen);
    bool BgmIsOpen() const { return bgmIsOpen; }
    bool SoundIsOpen() const { return soundIsOpen; }

    COMPONENT(SoundManager, Component)

protected:
    void OnCreate() override;

private:
    void FollowOptions();
    Ref<AudioSource> SourceOn(Ref<SceneObject> target, bool isPositioned);
    Ref<AudioSource> Register(Ref<AudioSource> source);

    Ref<AudioSource> music;
    Ref<AudioSource> obj_sound;  // The template of positioned sources.
    std::vector<Ref<AudioSource>> list_objectSound;
    std::vector<Ref<AudioSource>> list_sound;  // The pool.
    bool bgmIsOpen = true, soundIsOpen = true;
};
