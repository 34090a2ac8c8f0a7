#include "ui/match/UIMain.h"

#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "ui/match/UILevel.h"

DEFINE_COMPONENT(UIMain)

namespace {

constexpr int OneVersusAllText = 40;
constexpr std::array EventTexts{-1, -1, -1, 11, 31, 4, 5, 9, 32, 10};  // By LevelEventType.
constexpr int LongestFeedName = 5;
constexpr float HookMarkSpan = 0.83f;
constexpr float NamePlatePadding = 32;

// The help event tells both of a chicken raised from the ground or the fire and of one patched up from a wound.
std::string FeedLine(LevelEventType type, std::string_view info, bool isPatchedUp) {
    const int textIndex = EventTexts.at(static_cast<size_t>(type));
    std::string text = textIndex == -1 ? "" : Hud::LevelText(textIndex);
    if (type == LevelEventType::help && isPatchedUp) text = TextLocaliza::GetLocalizaText("string_hud_feed_patched_up");
    if (type == LevelEventType::doorOpen) return text;
    if (type == LevelEventType::gOpenNum) return Format(text, " " + Hud::Highlight(info) + " ");

    const std::u32string name = ToUtf32(info);
    const std::string shortName =
        ToUtf8(name.substr(0, LongestFeedName)) + (Count(name) > LongestFeedName ? "..." : "");
    return Hud::Highlight(Text::Escape(shortName)) + " " + text;
}

}  // namespace

void UIMain::OnCreate() {
    uiLevel = object->GetInParents<UILevel>();
    show = Child("Show");
    obj_heart = Child("Heart");
    obj_openGear = object->Find("Gear");
    img_blood = Child<Image>("HP");
    img_moon = Child<Image>("Show/Time/Moon");
    img_time = Child<Text>("Show/Time/Text");
    txt_oneVS = Child<Text>("Show/OneVS");
}

void UIMain::InitMyInfo(std::string_view name, CharType type) {
    const std::string character = Hud::Highlight(Format("<size=26>{0}</size>", Hud::CharacterName(type)));
    const Ref<Text> label = Child<Text>("Show/Time/Name");
    Hud::SetCaption(label, character + "\n" + Text::Escape(name));
    // A plate as wide as the name, which lies over the world.
    const Ref<SceneObject> plate = Child("Show/Time/NamePlate");
    plate->SetSizeDelta(
        {std::min(label->PreferredSize().x, label->object->Size().x) + NamePlatePadding, plate->SizeDelta().y});
    plate->SetActive(true);
}

void UIMain::InitCKOne(int index, std::string_view name, CharType type) {
    const Ref<SceneObject> root = show->Find(Format("List_CK/CK{0}", index));
    if (!root || !HasIndex(list_ck, index)) return;
    list_ck[index] = {root, {root, type}, std::nullopt};
    Hud::SetCaption(root->Child<Text>("Info"), Hud::PlayerCaption(name, type, "\n"));
    root->SetActive(true);
    SetCKOneState(index, {});
}

void UIMain::SetCKOneState(int index, Hud::ChickenStatus status) {
    using enum DataUI::CKState;
    if (!HasIndex(list_ck, index) || !list_ck[index].root || !Hud::Changes(list_ck[index].shown, status)) return;
    const Slot& slot = list_ck[index];
    slot.root->Child<Text>("Text")->SetText(status.Caption());
    slot.root->Child("Out")->SetActive(status.state == outDoor);
    if (status.state == outDoor) return;

    slot.icons.Show(status.state == normal ? status.number : -1);
    slot.root->Child("Dead")->SetActive(status.state == dead);
    slot.root->Child("Dead0")->SetActive(status.state == hook);
    const Ref<Image> hookMark = slot.root->Child<Image>("Dead1");
    hookMark->object->SetActive(status.state == hook);
    hookMark->fillAmount = HookMarkSpan * status.RoastedShare();
}

void UIMain::SetCKUnlink(Ref<CharacterCtrl> chicken, bool isUnlink) {
    const int index = IndexOf(uiLevel->levelCon->ckCtrl, chicken);
    if (HasIndex(list_ck, index) && list_ck[index].root) list_ck[index].root->Child("Unlink")->SetActive(isUnlink);
}

void UIMain::SetGameTime(float secondsLeft, float matchLength) {
    secondsLeft = std::max(secondsLeft, 0.0f);
    img_moon->fillAmount = Hud::Ratio(secondsLeft, matchLength);
    if (Hud::Changes(timeLast, TruncateToInt(secondsLeft))) Hud::SetCaption(img_time, ToText(timeLast) + "\"");
}

void UIMain::SetOneVSTime(bool isShown, int seconds) {
    if (!Hud::Changes(oneVSLast, isShown ? seconds : -1)) return;
    Hud::SetCaption(txt_oneVS, isShown ? Format(Hud::LevelText(OneVersusAllText), seconds) : "");
}

void UIMain::SetOneEvent(LevelEventType type, std::string_view info) {
    if (Count(list_eventString) == FeedLength) list_eventString.erase(list_eventString.begin());
    // A chicken that is whole again was wounded, not down, before this help.
    const auto& chickens = uiLevel->levelCon->ckCtrl;
    const auto helped =
        std::ranges::find_if(chickens, [&](Ref<CharacterCtrl> chicken) { return chicken && chicken->pName == info; });
    const bool isPatchedUp = helped != chickens.end() && (*helped)->HP() >= 2;
    list_eventString.push_back(FeedLine(type, info, isPatchedUp));
    for (int line = 0; line < Count(list_eventString); ++line) {
        Hud::SetCaption(show->Child<Text>(Format("List_Event/Event{0}", line)), list_eventString[line]);
    }
}

void UIMain::SetOpenGear(int opened) {
    if (!obj_openGear) return;
    obj_openGear->Child<Text>("Content")->SetText(ToText(std::max(uiLevel->levelCon->needGearOpen - opened, 0)));
}

void UIMain::SetHiding(Hiding hiding) {
    if (!Hud::Changes(hidingShown, hiding)) return;
    const Ref<SceneObject> sign = show->Child("Time/Hiding");
    sign->SetActive(hiding != Hiding::none);
    if (hiding == Hiding::none) return;
    sign->Child<Text>("Text")->SetText(TextLocaliza::GetLocalizaText(
        hiding == Hiding::box ? "string_hud_hidden_in_box" : "string_hud_hidden_in_grass"));
}
