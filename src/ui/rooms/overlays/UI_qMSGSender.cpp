/*
 * Fills a grid with the phrases a player may say and passes the chosen one to the hub. After each
 * phrase the toggle is locked for a while, which limits how often one can be sent.
 */
#include "ui/rooms/overlays/UI_qMSGSender.h"

#include "engine/core/Containers.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "ui/match/QuickMSGHelper.h"
#include "ui/match/UILevel.h"

DEFINE_COMPONENT(UI_qMSGPhrase)
DEFINE_COMPONENT(UI_qMSGSender)

void UI_qMSGSender::Init(std::span<const uint8_t> msgIDs, Ref<QuickMSGHelper> hub, bool isHunter) {
    qMSGHelper = hub;
    UpdateIsLM(isHunter);
    phraseIds.clear();
    for (const uint8_t id : msgIDs) {
        // Unknown ids are dropped here, so the rows below can use the lookup's result unchecked.
        if (hub->SearchMSGSet(id)) phraseIds.push_back(id);
    }
    // Init may run again, but the click handler is bound once. It looks the id up at the click, so
    // it follows the newest list.
    if (!std::exchange(phrasesBound, true))
        phrases.Bind({this, [this](UI_qMSGPhrase&, int index) { Send(phraseIds.at(index)); }});
    phrases.Fill(itemTemplate, Count(phraseIds), [&](UI_qMSGPhrase& row, int index) {
        const uint8_t id = phraseIds[index];
        row.object->name = Format("Phrase{0}", id);
        row.text->SetText(hub->SearchMSGSet(id)->detail);
    });
    UILevel::Instance()->OnMapOpen.Add(this, &UI_qMSGSender::UpdateIsMapOpen);
}

void UI_qMSGSender::Send(uint8_t id) {
    if (!gridToggle->IsOn()) return;
    gridToggle->SetOn(false);
    qMSGHelper->SendQuickMSG(id);
    gridToggle->interactable = false;
    CallAfter(static_cast<float>(splitTime), [this] { gridToggle->interactable = true; });
}

void UI_qMSGSender::Update(bool& reason, bool value) {
    reason = value;
    // One reason is enough to hide it, and all three must be clear to show it. Scaling to zero
    // leaves the object active.
    object->SetLocalScale(isLM || isMapOpen || isDeath ? 0.0f : 1.0f);
}
