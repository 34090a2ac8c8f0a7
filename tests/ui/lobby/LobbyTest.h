#pragma once

#include <algorithm>

#include "engine/widgets/Text.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "support/DriveTest.h"
#include "ui/lobby/UISelection.h"

// Whether any widget of this kind is shown, wherever it is.
template <class T>
bool AnyShown() {
    return std::ranges::any_of(Scene::FindAll<T>(), [](Ref<T> found) { return found->object->ActiveInHierarchy(); });
}

// An offline player and the real lobby scene.
class LobbyTest : public DriveTest {
protected:
    static Ref<PlayerData::Manager> Player() { return PlayerData::Manager::Instance(); }
    static Ref<UISelection> Lobby() { return UISelection::Instance(); }

    // As a player who has a name and has finished the tutorial.
    void EnterAsRegular() {
        Player()->Net_SetPlayerName("Clucky", {});
        Player()->UpdateTutorialProgress(3);
        Enter();
    }

    void Enter() {
        if (!keepGifts) ClaimFirstDays();
        if (!keepGuides) FinishGuides();
        LoadScene("selection");
        Wait(0.5f);
    }

    // Takes the day's first-days gift, so that its pop-up does not come up on entering.
    void ClaimFirstDays() {
        using Record = PlayerData::PD_LoginReward::FFDLoginReward;
        const auto gifts = PlayerData::PD_LoginReward::Instance();
        const auto claim = [gifts](const Record& record) {
            for (const int day : record.GetAvailableDays()) gifts->GotFFDLoginReward(day, {});
        };
        gifts->CheckUpdate({Unowned,
                            [gifts, claim](const std::string&) {
                                gifts->LoadFFDloginReward({Unowned, claim}, false);
                            }},
                           false);
        Step(3);
    }

    // As a player who has been through the lobby's guides.
    // Kept on this device, as the loading screen would, so that a later start knows it too.
    static void FinishGuides() {
        const auto guides = GuideHelper::Instance();
        guides->LoadSelectionGuide(ToText(Player()->GetPlayerPid()), {Unowned, [](int) {}}, nullptr);
        for (int mode = 0; mode < static_cast<int>(GuideMode::Undefine); ++mode) {
            guides->SetGuideState(static_cast<GuideMode>(mode), true, true);
        }
    }

    bool keepGifts = false;   // The day's first-days gift still waits when the lobby opens.
    bool keepGuides = false;  // The lobby's guides are still to come.

    static bool Shows(std::string_view path) {
        const Ref<SceneObject> found = Scene::Find(path);
        return found && found->ActiveInHierarchy();
    }

    static bool SaysAnywhere(std::string_view text) {
        return std::ranges::any_of(Scene::FindAll<Text>(), [&](Ref<Text> label) { return label->ShownText() == text; });
    }
};
