/*
 * Plays music from one source of its own and other sounds from sources it finds on, or adds to,
 * their target objects. Sources it adds are kept in list_objectSound, so that the sound option can
 * switch them together. Sounds without a lasting object go through a pool cloned from the "Clip"
 * child. FollowOptions copies the player's options at creation and again whenever they change.
 */
#include "match/world/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_Option.h"

DEFINE_COMPONENT(SoundManager)

Ref<SoundManager> SoundManager::Instance() {
    // Made from its prefab on first use and kept across scenes, so later calls find the same one.
    const Ref<SoundManager> found = Scene::FindCached<SoundManager>();
    return found ? found : Instantiate(Prefab{"Prefabs/SoundManager"})->Require<SoundManager>();
}

// All at once, so that the caller who made it may choose other music straight away.
void SoundManager::OnCreate() {
    object->KeepAcrossScenes();
    music = Require<AudioSource>();
    obj_sound = Child<AudioSource>("Clip");
    // The template itself stays inactive, which is why pooled copies are activated before they
    // play.
    obj_sound->object->SetActive(false);

    PlayerData::PD_Option::OnAudioChance().Add(this, &SoundManager::FollowOptions);
    FollowOptions();
    // Comes after the options are read, so with music off the clip is chosen but not started.
    PlayBGM(DataSound::BGM::selection);
}

void SoundManager::FollowOptions() {
    using TypeBool = PlayerData::PD_Option::TypeBool;
    const auto options = PlayerData::Manager::Instance()->Option();
    OpenOrCloseBGM(options->GetBoolOne(TypeBool::MUSIC));
    OpenOrCloseSound(options->GetBoolOne(TypeBool::SOUND));
}

void SoundManager::PlayBGM(DataSound::BGM type) {
    music->Stop();
    // Set even while music is off, so switching it on later plays the latest choice.
    music->clip = DataSound::Instance().GetBgmClip(type);
    if (bgmIsOpen) music->Play();
}

void SoundManager::SetBGMVolume(float volume) {
    music->volume = volume;
}

void SoundManager::OpenOrCloseBGM(bool isOpen) {
    bgmIsOpen = isOpen;
    // Music already in the wanted state is left alone; otherwise changing only the sound option
    // would restart it.
    if (music->IsPlaying() != isOpen) isOpen ? music->Play() : music->Stop();
}

void SoundManager::OpenOrCloseSound(bool isOpen) {
    soundIsOpen = isOpen;
    for (const Ref<AudioSource> source : list_objectSound) {
        if (source) source->SetEnabled(isOpen);
    }
}

Ref<AudioSource> SoundManager::Register(Ref<AudioSource> source) {
    // Clears out empty references here, so the list does not keep growing with sources that are
    // gone.
    std::erase(list_objectSound, nullptr);
    list_objectSound.push_back(source);
    // A new source must take the current option itself, as OpenOrCloseSound reaches only those
    // already listed.
    source->SetEnabled(soundIsOpen);
    return source;
}

Ref<AudioSource> SoundManager::SourceOn(Ref<SceneObject> target, bool isPositioned) {
    // An existing source is returned unchanged, so isPositioned matters only when the source is
    // added.
    if (const Ref<AudioSource> existing = target->Get<AudioSource>()) return existing;
    const Ref<AudioSource> source = Register(target->Add<AudioSource>());
    if (isPositioned) {
        source->spatialBlend = 1;
        source->rolloff = obj_sound->rolloff;
        source->maxDistance = obj_sound->maxDistance;
    }
    return source;
}

void SoundManager::PlayUI(Ref<SceneObject> target, DataSound::Ui type, bool isLoop) {
    AudioSource& source = *SourceOn(target, false);
    source.loop = isLoop;
    source.clip = DataSound::Instance().GetUiClip(type);
    source.Play();
}

void SoundManager::PlayLevel(Ref<SceneObject> target, DataSound::Level type, float volume, float pitch, bool isLoop) {
    AudioSource& source = *SourceOn(target, true);
    source.volume = volume;
    source.pitch = pitch;
    source.loop = isLoop;
    source.clip = DataSound::Instance().GetLevelClip(type);
    source.Play();
}

void SoundManager::PlayLevelInPool(Vec3 position, DataSound::Level type) {
    auto idle = std::ranges::find_if(list_sound, [](Ref<AudioSource> source) { return !source->IsPlaying(); });
    // The pool grows only when every source is busy: three overlapping sounds need three. The
    // iterator is replaced because inserting may move the list.
    if (idle == list_sound.end())
        idle = list_sound.insert(idle, Register(Instantiate(obj_sound->object, object)->Require<AudioSource>()));
    const Ref<SceneObject> speaker = (*idle)->object;
    speaker->SetActive(true);
    speaker->SetPosition(position);
    // The speaker already has a source, so PlayLevel reuses it and resets the volume, pitch and
    // loop.
    PlayLevel(speaker, type, 1, 1, false);
}

void SoundManager::Stop(Ref<SceneObject> target) {
    if (const Ref<AudioSource> source = target->Get<AudioSource>()) source->Stop();
}
