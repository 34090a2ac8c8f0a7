/*
 * Shows the picture for the player's side, then enters the chosen map through the loading bar, or
 * returns to "loadingSelection" if that fails.
 */
#include "app/UILoading.h"

#include "data/GManager.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

DEFINE_COMPONENT(UILoading)

using GameData::GManager;

void UILoading::OnCreate() {
    const auto& players = GManager::Instance().list_players;
    // The first player in the list decides the side; an empty list shows the hunter's picture.
    const bool isHunter = players.empty() || players.front().Side() == CharGroupType::lm;
    (isHunter ? hunterBack : chickenBack)->SetActive(true);
}

void UILoading::Begin() {
    int& map = GManager::Instance().sceneIndex;
    // The reference writes the random pick back to GManager, so later readers see the map that is
    // really loaded. A valid index is kept.
    if (!HasIndex(GManager::MapScenes, map)) map = Random::Range(0, Count(GManager::MapScenes));
    Enter(std::string{GManager::MapScenes.at(map)});
}

void UILoading::OnLoadFailed() {
    Scene::Load("loadingSelection");
}
