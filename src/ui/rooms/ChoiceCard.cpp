/*
 * Drives a card's button, glow, lock and focus ring. ShowLevelLock and ShowLockedBy set the lock
 * together with its reason, SetRefusal sets a second reason, and TellWhyNot shows one of them when
 * the button refuses a press.
 */
#include "ui/rooms/ChoiceCard.h"

#include "engine/widgets/Controls.h"
#include "engine/widgets/Focus.h"
#include "engine/widgets/Text.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_COMPONENT(ChoiceCard)

Ref<Button> ChoiceCard::Press() const {
    return Require<Button>();
}

void ChoiceCard::OnCreate() {
    Press()->onRefused.Add(this, &ChoiceCard::TellWhyNot);
}

void ChoiceCard::SetUsable(bool usable) {
    Press()->interactable = usable;
}

void ChoiceCard::SetRefusal(std::string why) {
    otherReason = std::move(why);
}

// A greyed card answers a press with its reason, the level lock first.
void ChoiceCard::TellWhyNot() {
    const std::string& why = lockReason.empty() ? otherReason : lockReason;
    if (!why.empty()) Panel_Delay::Instance()->ShowDelayResult(why);
}

void ChoiceCard::OnLateStep() {
    if (!focusRing) return;
    const bool focused = Focus::Current().Get() == Press().Get();
    if (focusRing->ActiveSelf() != focused) focusRing->SetActive(focused);
}

void ChoiceCard::SetChosen(bool chosen) {
    light->SetActive(chosen);
}

// The button stays as usable as it was, unlike in ShowLockedBy; acting on the answer is left to
// the caller.
bool ChoiceCard::ShowLevelLock(DataBeginer::GamePart part, int playerLevel, bool onTwoLines) {
    const DataBeginer& guides = DataBeginer::Instance();
    const bool isOpen = guides.IsGamePartOpen(part, playerLevel);
    lock->SetActive(!isOpen);
    const int level = guides.GetGamePartOpenLevel(part);
    lockText->SetText(guides.GetGPOpenString(level, onTwoLines));
    // Emptied when the part is open, so that TellWhyNot falls through to the other reason. The
    // notice takes the one-line form whatever the card shows.
    lockReason = isOpen ? "" : guides.GetGPOpenString(level, false);
    return isOpen;
}

void ChoiceCard::ShowLockedBy(std::string shown, std::string why) {
    lock->SetActive(true);
    lockText->SetText(std::move(shown));
    lockReason = std::move(why);
    SetUsable(false);
}
