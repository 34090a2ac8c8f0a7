/*
 * Feeds the game random input one step at a time: movement goes through the key feed, skills
 * through the character's own press and release calls. Countdowns carry the state between steps,
 * one for the stick and one for each skill slot, and a skill is let go when its countdown reaches
 * zero. LetGo ends whatever is still held, so that someone else can take the character over.
 */
#include "soak/RandomPlayer.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "engine/platform/Input.h"
#include "match/characters/CharacterCtrl.h"

namespace {

constexpr int LevelCount = 5;
constexpr int LongestPush = 180, LongestPress = 300, MeanPause = 90;  // Steps.
constexpr std::array Presses{&CharacterCtrl::UseSkill0, &CharacterCtrl::UseSkill1, &CharacterCtrl::UseSkill2,
                             &CharacterCtrl::UseSkill3};

}  // namespace

GameData::GManager::PlayerInfo RandomPlayer::ChooseCharacter(CharGroupType side) {
    const DataChar& characters = DataChar::Instance();
    GameData::GManager::PlayerInfo info;
    info.playerName = "Toddler";
    info.group = static_cast<int>(side);
    info.charType = random.Next(characters.GetCharNumInGroup(side));
    info.charLevel = random.Next(LevelCount);
    info.skin = DataSkin::Instance().GetSkinDefult(characters.GetCharType(side, info.charType));
    info.powerClip = {random.Next(-1, Count(DataItem::Instance().GetAllPowerClip())), 1};
    return info;
}

void RandomPlayer::Act(CharacterCtrl& player) {
    if (player.cIsDead || player.cIsOut) return LetGo(player);
    // The countdown starts at zero, so the first step already picks a direction. A draw of 0 or 1
    // lasts a single step.
    if (--stickStepsLeft <= 0) {
        stickStepsLeft = random.Next(LongestPush);
        PushStick(true);
    }
    for (int slot = 0; slot < Count(Presses); ++slot) {
        if (pressStepsLeft[slot] > 0) {
            if (--pressStepsLeft[slot] == 0) Release(player, slot);
        } else if (random.Next(MeanPause) == 0) {
            // At least one step: a count of 0 means "not pressed", so such a press would never be
            // released.
            pressStepsLeft[slot] = random.Next(1, LongestPress);
            (player.*Presses[slot])();
        }
    }
}

void RandomPlayer::LetGo(CharacterCtrl& player) {
    PushStick(false);
    for (int slot = 0; slot < Count(Presses); ++slot) {
        if (std::exchange(pressStepsLeft[slot], 0) > 0) Release(player, slot);
    }
}

void RandomPlayer::PushStick(bool atRandom) {
    for (const Key key : {Key::W, Key::A, Key::S, Key::D}) {
        const bool holds = atRandom && random.Next(2) == 0;
        // Feeds only changes, so a key that stays held gets no second key-down.
        if (holds != Input::IsKeyHeld(key)) holds ? Input::Feed::KeyDown(key) : Input::Feed::KeyUp(key);
    }
}

void RandomPlayer::Release(CharacterCtrl& player, int slot) {
    if (slot == 0) player.UseSkill0End();
    if (slot == 1) player.UseSkill1End();
    if (slot == 2) player.UseSkill2End();
    if (slot == 3) player.UseSkill3End(random.Next(2) == 0);
}
