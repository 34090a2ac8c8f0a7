#pragma once

#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "support/DriveTest.h"
#include "ui/lobby/UISelection.h"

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
        LoadScene("selection");
        Wait(0.5f);
    }

    static bool Shows(std::string_view path) {
        const Ref<SceneObject> found = Scene::Find(path);
        return found && found->ActiveInHierarchy();
    }

    static bool SaysAnywhere(std::string_view text) {
        return std::ranges::any_of(Scene::FindAll<Text>(), [&](Ref<Text> label) { return label->ShownText() == text; });
    }
};
