#pragma once

#include <span>

#include "engine/scene/Component.h"

class QuickMSGHelper;
class Toggle;

// The toggle and the grid with which a chicken says one of the fixed phrases.
class UI_qMSGSender : public Component {
public:
    Ref<SceneObject> itemPrefabs, itemParent;
    Ref<Toggle> gridToggle;
    int splitTime = 5;  // Seconds between two phrases.

    void Init(std::span<const uint8_t> msgIDs, Ref<QuickMSGHelper> hub, bool isHunter);

    // Each of these hides it.
    void UpdateIsLM(bool value) { Update(isLM, value); }
    void UpdateIsMapOpen(bool value) { Update(isMapOpen, value); }
    void UpdateIsDeath(bool value) { Update(isDeath, value); }

    COMPONENT(UI_qMSGSender, Component, itemPrefabs, itemParent, gridToggle, splitTime)

private:
    void SetContentItem(Ref<SceneObject> item, uint8_t id);
    void Send(uint8_t id);
    void Update(bool& reason, bool value);

    Ref<QuickMSGHelper> qMSGHelper;
    bool isLM = false, isMapOpen = false, isDeath = false;
};
