#include "ui/rooms/overlays/UI_qMSGSender.h"

#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "ui/match/QuickMSGHelper.h"
#include "ui/match/UILevel.h"

DEFINE_COMPONENT(UI_qMSGSender)

void UI_qMSGSender::Init(std::span<const uint8_t> msgIDs, Ref<QuickMSGHelper> hub, bool isHunter) {
    qMSGHelper = hub;
    UpdateIsLM(isHunter);
    for (const uint8_t id : msgIDs) {
        if (hub->SearchMSGSet(id)) SetContentItem(Instantiate(itemPrefabs, itemParent), id);
    }
    UILevel::Instance()->OnMapOpen.Add(this, &UI_qMSGSender::UpdateIsMapOpen);
}

void UI_qMSGSender::SetContentItem(Ref<SceneObject> item, uint8_t id) {
    item->name = Format("Phrase{0}", id);
    item->Child<Text>("Text")->SetText(qMSGHelper->SearchMSGSet(id)->detail);
    item->Require<Button>()->onClick.Set(this, [this, id] { Send(id); });
    item->SetActive(true);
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
    object->SetLocalScale(isLM || isMapOpen || isDeath ? 0.0f : 1.0f);
}
