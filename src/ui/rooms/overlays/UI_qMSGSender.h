#pragma once

#include <span>

#include "engine/scene/Component.h"
#include "ui/framework/RowList.h"

class QuickMSGHelper;
class Text;
class Toggle;

// One phrase of the grid, and the button that says it.
class UI_qMSGPhrase : public Component {
public:
    Part<Text> text;
    COMPONENT(UI_qMSGPhrase, Component, text)
};

// The toggle and the grid with which a chicken says one of the fixed phrases.
class UI_qMSGSender : public Component {
public:
    Part<UI_qMSGPhrase> itemTemplate;  // Hidden in the grid.
    Ref<Toggle> gridToggle;
    int splitTime = 5;  // Seconds between two phrases.

    void Init(std::span<const uint8_t> msgIDs, Ref<QuickMSGHelper> hub, bool isHunter);

    // Each of these hides it.
    void UpdateIsLM(bool value) { Update(isLM, value); }
    void UpdateIsMapOpen(bool value) { Update(isMapOpen, value); }
    void UpdateIsDeath(bool value) { Update(isDeath, value); }

    COMPONENT(UI_qMSGSender, Component, itemTemplate, gridToggle, splitTime)

private:
    void Send(uint8_t id);
    void Update(bool& reason, bool value);

    Ref<QuickMSGHelper> qMSGHelper;
    RowList<UI_qMSGPhrase> phrases;
    std::vector<uint8_t> phraseIds;  // Of the rows, in order.
    bool phrasesBound = false;
    bool isLM = false, isMapOpen = false, isDeath = false;
};
