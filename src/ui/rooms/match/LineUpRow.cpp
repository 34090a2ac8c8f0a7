#include "ui/rooms/match/LineUpRow.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "engine/widgets/Text.h"
#include "ui/rooms/NameLabel.h"

DEFINE_COMPONENT(LineUpRow)

namespace {

constexpr Vec2 HunterBadgeAt{-55, 62}, ChickenBadgeAt{-55, 58};
constexpr Vec2 NameBesideBadge{30, 45}, NameAlone{-18, 45};

}  // namespace

void LineUpRow::ShowPlayer(const MatchRoster::PlayerInfo& player, bool isMe) {
    ShowPlayerName(*Child<Text>("PlayerName"), player.playerName);
    Child("Me")->SetActive(isMe);
    ShowCharacter(player);
    ShowPowerClip(MatchRoster::NoClip, 0);
    ShowReady(false);
}

void LineUpRow::ShowCharacter(const MatchRoster::PlayerInfo& player) {
    const bool hasBadge = player.charLevel > 0;
    const auto name = Child<Text>("CharType");
    name->SetText(DataChar::Instance().GetCharInfoByType(player.Character()).name);
    name->object->SetAnchoredPosition(hasBadge ? NameBesideBadge : NameAlone);

    const auto badge = Child<Image>("CharLevel");
    badge->object->SetActive(hasBadge);
    if (!hasBadge) return;
    badge->sprite = DataUI::Instance().GetCharLevelIcon(player.Side(), player.charLevel);
    badge->object->SetAnchoredPosition(player.Side() == CharGroupType::lm ? HunterBadgeAt : ChickenBadgeAt);
}

void LineUpRow::ShowPowerClip(int clipId, int level) {
    const Ref<SceneObject> box = Child("PowerClip");
    box->SetActive(clipId != MatchRoster::NoClip);
    if (!box->ActiveSelf()) return;
    const DataItem::PowerClipInfo clip = DataItem::Instance().GetPowerClipById(clipId);
    box->Child<Image>("Icon")->sprite = clip.item.icon;
    box->Child<Text>("Name")->SetText(Lang(LangGroup::charT, clip.item.name));
    box->Child<Image>("Star")->fillAmount = Clamp01(static_cast<float>(level) / static_cast<float>(Count(clip.power)));
}

void LineUpRow::ShowReady(bool isReady) {
    Child("OkBack/Ok")->SetActive(isReady);
}
