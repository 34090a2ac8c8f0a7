#pragma once

#include <deque>
#include <memory>

#include "engine/scene/Prefab.h"
#include "match/characters/G_NavAgentObj.h"
#include "match/world/summons/ControlDebuff.h"
#include "match/world/summons/DogData.h"

class Animator;
class CharacterCtrl;
class G_LevelControl;
class G_LVBright;
class SliderBar;

// The shooter's dog in the scene; a match has one. It shows what its record reports, one event a frame. Its actions
// change the record at once offline, and go to the server online. Only the hunter's own client lands its bites.
class G_Dog : public G_NavAgentObj {
public:
    static void CreatDogReq(Vec3 position, int ownerId, float speed, Callback<Ref<G_Dog>> done, uint8_t skinIdx,
                            int abilities);
    static Ref<G_Dog> CreatDog(std::shared_ptr<DogData> data);
    // Takes up the state that the server reports after a reconnect.
    static Ref<G_Dog> Relink(std::shared_ptr<DogData> data);
    static Ref<G_Dog> GetDogWithNetID(int netId);
    static void CleanAllData();

    // Adds a dated line to the dog's own log, which starts afresh when it has grown to MaxLogBytes.
    static void LcoalLogFile(std::string_view content);
    static constexpr std::string_view LogFileName = "DogLog.txt";
    static constexpr size_t MaxLogBytes = 64 * 1024;

    // While it is not 0, a match is being resumed: its dog exists, and no new one is asked for.
    inline static AppStatic<int> s_relink;

    std::shared_ptr<DogData> mData;

    bool IsFollowing() const { return mData->state == DogData::Following; }
    bool CanPursuite() const;
    bool CanRecall() const { return false; }
    // -1 is the nearest chicken. False when there is none.
    bool BeginPursuit(int targetPlayer);
    void BeRecall() { EndCapture(DogBackInfo::Recalled); }
    void BeginCapture(int targetPlayer);
    void OnDogAtkCliEnd();
    void EndCapture(DogBackInfo::Reason reason);
    // The held chicken struggles; it counts five times a second at most.
    void BeAtkByCapture(float damage);
    void ScaleDogVission(float scale);
    void SetHpRecoveryScale(float scale) { mData->localHpScale = scale; }

    Ref<SceneObject> dogModeGO;  // The model, which shrinks while the dog is tired.
    Ref<SceneObject> headBip;
    Ref<SceneObject> redEyes;   // Shown while it is fit to hunt.
    Ref<Animator> dogAnimator;  // "Spd", "DogState" and the trigger "BeginAtk".
    Ref<G_LVBright> dogVission;
    Prefab hpBarGo;
    Vec3 barEular, barOffset;
    bool debugUI = false;  // Shows its record, and a button that sends it off.

    COMPONENT(G_Dog, G_NavAgentObj, dogModeGO, headBip, redEyes, dogAnimator, dogVission, hpBarGo, barEular, barOffset,
              debugUI)

protected:
    void OnFirstFrame() override;
    void OnStep() override;
    void OnDestroy() override;  // Its bars go with it.

private:
    struct Registry {
        Ref<G_Dog> dog;
        Callback<Ref<G_Dog>> onCreatCB;
    };
    inline static AppStatic<Registry> registry;

    static Ref<G_Dog> Spawn(const DogData& data);
    void BlindEvent(std::shared_ptr<DogData> data);
    void LinkToOwner();
    Ref<SliderBar> CreateBar(std::string_view name, float most, float value) const;

    void ReplayRelinkedState();
    void Follow();
    Vec3 PlaceBesideOwner() const;
    void Pursue();
    void ShowStamina();
    void RequestCapture(DogCaptureInfo info);

    void ShowPursuit(const DogPursuitInfo& info);
    void ShowCapture(const DogCaptureInfo& info);
    void ShowBack(const DogBackInfo& info);
    void ReleaseHold();
    void DrawDebugUI();

    Ref<G_LevelControl> levelCtr;
    Ref<CharacterCtrl> mOwner, mPursuiter, mCapture;
    std::deque<std::function<void()>> actList;
    std::optional<ControlDebuff::SniperDogCapture> dogCapture;
    std::unique_ptr<Object> holdListener;  // Owns the listener on the held chicken.
    Ref<SliderBar> hpSliderBar, catchSliderBar;
    float sincePlan = 0;  // Seconds since its destination was last chosen.
    float nextStruggle = 0;
    std::optional<bool> bigHeadState;
    bool bRelink = false;
    bool isLmView = false;
    bool canCapture = true;
};

// On the dog's model: passes on the event at the end of the bite clip.
class OnDogAnimation : public Component {
public:
    Ref<G_Dog> dogInstance;

    void OnDogAtkClipEnd();

    COMPONENT(OnDogAnimation, Component, dogInstance)
};
