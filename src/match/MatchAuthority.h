#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "match/MatchEvents.h"
#include "match/world/summons/SummonRecords.h"

class CharacterCtrl;
struct FNetPlayerInfo;
namespace SummonerSkill::InGame {
class SumSkillObj;
}

// Characters only ask, through their Net_On events; an authority answers through their Net_Set operations. These are
// the few calls that go the other way.

// The authority of a match without a server. It sits on the match driver's object.
class MatchHost : public Component {
public:
    // Places the local player, and spawns and sets up the bots.
    virtual void Init() = 0;

    bool isInit = false;
    int levelIndex = 0;
    std::vector<Ref<CharacterCtrl>> otherCtrl;  // The bots.
    std::vector<Prefab> obj_box;                // The kinds of hiding box.

    COMPONENT(MatchHost, Component, obj_box)
};

// The link to the match server.
class MatchLink : public Component {
public:
    virtual uint32_t ServerTime() const = 0;  // Milliseconds.
    virtual bool IsInMatch() const = 0;
    virtual const FNetPlayerInfo& Myself() const = 0;
    virtual std::vector<Ref<CharacterCtrl>> OtherCharacters() const = 0;
    // How often the server reports players who are far away.
    virtual void SetFarSyncInterval(int milliseconds) = 0;
    virtual void ForgetReconnectInfo() = 0;
    virtual void GameEnd() = 0;
    virtual void SendShortMsg(uint8_t phrase, int senderId) = 0;
    // Other players' phrases, a frame after they arrived.
    Event<const MsgInfo&> OnShortMsg;

    // The local player's summoner skill.
    virtual void SkillInit(int skillId, Callback<const SummonerSkill::InGame::SumSkillObj&> done) = 0;
    virtual void BeginSpell(const std::vector<int>& values) = 0;
    virtual void AbortSpell() = 0;

    // The hunter's summons.
    virtual void CreateDog(const DogCreatInfo& info) = 0;
    virtual void DogBeginPursuit(const DogPursuitInfo& info) = 0;
    virtual void DogBeginCapture(const DogCaptureInfo& info) = 0;
    virtual void DogBeginBack(const DogBackInfo& info) = 0;
    virtual void DogBeAtk(const DogBeAtkInfo& info) = 0;
    virtual void SetupABird(Vec3 point) = 0;
    virtual void SetupATrap(Vec3 point) = 0;

    COMPONENT(MatchLink, Component)
};

// What steers a bot. It sits on the character's object.
class BotBrain : public Component {
public:
    // A hunter chases the chicken that taunts it.
    virtual void SetPissOff(Ref<CharacterCtrl> target, float seconds) = 0;

    COMPONENT(BotBrain, Component)
};
