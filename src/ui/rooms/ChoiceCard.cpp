#include "ui/rooms/ChoiceCard.h"

#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"

DEFINE_COMPONENT(ChoiceCard)

Ref<Button> ChoiceCard::Press() const {
    return Require<Button>();
}

void ChoiceCard::SetUsable(bool usable) {
    Press()->interactable = usable;
}

void ChoiceCard::SetChosen(bool chosen) {
    light->SetActive(chosen);
}

bool ChoiceCard::ShowLevelLock(DataBeginer::GamePart part, int playerLevel, bool onTwoLines) {
    const DataBeginer& guides = DataBeginer::Instance();
    const bool isOpen = guides.IsGamePartOpen(part, playerLevel);
    lock->SetActive(!isOpen);
    lockText->SetText(guides.GetGPOpenString(guides.GetGamePartOpenLevel(part), onTwoLines));
    return isOpen;
}
