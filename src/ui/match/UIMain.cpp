/*
 * Draws the top bar from values that UILevel pushes in, mostly in every frame. The setters for
 * repeated values compare them with the last one shown and touch the widgets only on a change, so
 * polling stays cheap. A chicken's slot must be set up by InitCKOne() before its state or unlink
 * sign can change, and its index is that of the chicken in the level control's list. Events build
 * a short feed of lines, each made into text when it arrives.
 */
#include "ui/match/UIMain.h"

#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "ui/match/HudMarkers.h"
#include "ui/match/UILevel.h"

DEFINE_COMPONENT(UIMain)

namespace {

// By LevelEventType; the first three have no line of their own.
constexpr std::array<std::optional<NumberedText>, 10> EventTexts{
    std::nullopt, std::nullopt, std::nullopt, Txt::level_11, Txt::level_31,
    Txt::level_4, Txt::level_5, Txt::level_9, Txt::level_32, Txt::level_10};
// Counted in code points, not bytes, so that a cut never splits a character: "Alexander" becomes
// "Alexa...", while a name of five stays whole.
constexpr int LongestFeedName = 5;
constexpr float HookMarkSpan = 0.83f;
constexpr float NamePlatePadding = 32;

// The help event tells both of a chicken raised from the ground or the fire and of one patched up from a wound.
std::string FeedLine(LevelEventType type, std::string_view info, bool isPatchedUp) {
    // at() throws for an event type beyond the table, so a new type needs an entry here.
    const std::optional<NumberedText> line = EventTexts.at(static_cast<size_t>(type));
    std::string text = line ? Tr(*line) : "";
    if (type == LevelEventType::help && isPatchedUp) text = Tr(Txt::string_hud_feed_patched_up);
    if (type == LevelEventType::doorOpen) return text;
    // For this event info is a number to put into the line; for those below it is a player's name.
    if (type == LevelEventType::gOpenNum) return Format(text, " " + Hud::Highlight(info) + " ");

    const std::u32string name = ToUtf32(info);
    const std::string shortName =
        ToUtf8(name.substr(0, LongestFeedName)) + (Count(name) > LongestFeedName ? "..." : "");
    // Escaped after the cut, so that the cut cannot fall inside an escape.
    return Hud::Highlight(Text::Escape(shortName)) + " " + text;
}

}  // namespace

void UIMain::OnCreate() {
    uiLevel = object->GetInParents<UILevel>();
}

void UIMain::InitMyInfo(std::string_view name, CharType type) {
    const std::string character = Hud::Highlight(Format("<size=26>{0}</size>", Hud::CharacterName(type)));
    // The caption is set first because the plate's width is measured from it. A text 300 wide in a
    // box of 240 gives a plate of 240 + 32 = 272.
    Hud::SetCaption(txt_myName, character + "\n" + Text::Escape(name));
    // A plate as wide as the name, which lies over the world.
    namePlate->SetSizeDelta({std::min(txt_myName->PreferredSize().x, txt_myName->object->Size().x) + NamePlatePadding,
                             namePlate->SizeDelta().y});
    namePlate->SetActive(true);
}

void UIMain::InitCKOne(int index, std::string_view name, CharType type) {
    if (!HasIndex(list_ck, index)) return;
    const UIChickenSlot& slot = *ckSlots[index];
    // Clearing the shown status makes the SetCKOneState() call below count as a change, so the
    // slot is drawn afresh.
    list_ck[index] = {true, std::nullopt};
    slot.health->SetPortrait(type);
    Hud::SetCaption(slot.txt_name, Hud::PlayerCaption(name, type, "\n"));
    slot.object->SetActive(true);
    SetCKOneState(index, {});
}

void UIMain::SetCKOneState(int index, Hud::ChickenStatus status) {
    using enum DataUI::CKState;
    // Hud::Changes() also stores the new status, so it is tested last: an unused slot must not
    // record a status that was never drawn.
    if (!HasIndex(list_ck, index) || !list_ck[index].isUsed || !Hud::Changes(list_ck[index].shown, status)) return;
    const UIChickenSlot& slot = *ckSlots[index];
    slot.txt_state->SetText(status.Caption());
    slot.out->SetActive(status.state == outDoor);
    if (status.state == outDoor) return;

    slot.health->Show(status.state == normal ? status.number : -1);
    slot.dead->SetActive(status.state == dead);
    slot.hooked->SetActive(status.state == hook);
    slot.roast->object->SetActive(status.state == hook);
    // A full roast fills 0.83 of the image, so a share of 0.5 fills 0.415.
    slot.roast->fillAmount = HookMarkSpan * status.RoastedShare();
}

void UIMain::SetCKUnlink(Ref<CharacterCtrl> chicken, bool isUnlink) {
    const int index = IndexOf(uiLevel->levelCon->ckCtrl, chicken);
    if (HasIndex(list_ck, index) && list_ck[index].isUsed) ckSlots[index]->unlink->SetActive(isUnlink);
}

void UIMain::SetGameTime(float secondsLeft, float matchLength) {
    secondsLeft = std::max(secondsLeft, 0.0f);
    img_moon->fillAmount = Hud::Ratio(secondsLeft, matchLength);
    // The moon moves with every call, the caption once a second: 59.9 shows as 59. Hud::Changes()
    // has already updated timeLast when the caption reads it.
    if (Hud::Changes(timeLast, TruncateToInt(secondsLeft))) Hud::SetCaption(img_time, ToText(timeLast) + "\"");
}

void UIMain::SetOneVSTime(bool isShown, int seconds) {
    // -1 stands for hidden and is also the starting value, so seconds must not be negative while
    // shown.
    if (!Hud::Changes(oneVSLast, isShown ? seconds : -1)) return;
    Hud::SetCaption(txt_oneVS, isShown ? Format(Tr(Txt::level_40), seconds) : "");
}

void UIMain::SetOneEvent(LevelEventType type, std::string_view info) {
    // Dropping the oldest of five lines first keeps the feed within the five text widgets.
    if (Count(list_eventString) == FeedLength) list_eventString.erase(list_eventString.begin());
    // A chicken that is whole again was wounded, not down, before this help.
    const auto& chickens = uiLevel->levelCon->ckCtrl;
    const auto helped =
        std::ranges::find_if(chickens, [&](Ref<CharacterCtrl> chicken) { return chicken && chicken->pName == info; });
    // Players are matched by name, so the first of two with the same name decides.
    const bool isPatchedUp = helped != chickens.end() && (*helped)->HP() >= 2;
    list_eventString.push_back(FeedLine(type, info, isPatchedUp));
    for (int line = 0; line < Count(list_eventString); ++line)
        Hud::SetCaption(txt_events[line], list_eventString[line]);
}

void UIMain::SetOpenGear(int opened) {
    // With 5 gears needed and 3 opened this shows 2; further gears leave it at 0.
    txt_gearsLeft->SetText(ToText(std::max(uiLevel->levelCon->needGearOpen - opened, 0)));
}

void UIMain::SetHiding(Hiding hiding) {
    if (!Hud::Changes(hidingShown, hiding)) return;
    hidingSign->SetActive(hiding != Hiding::none);
    if (hiding == Hiding::none) return;
    txt_hiding->SetText(Tr(hiding == Hiding::box ? Txt::string_hud_hidden_in_box : Txt::string_hud_hidden_in_grass));
}
