#pragma once

#include <algorithm>

#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "support/DriveTest.h"
#include "support/RegularPlayer.h"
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
        RegularPlayer::TakeFirstDaysGifts();
        Step(3);
    }

    // As a player who has been through the lobby's guides.
    static void FinishGuides() { RegularPlayer::FinishGuides(); }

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
