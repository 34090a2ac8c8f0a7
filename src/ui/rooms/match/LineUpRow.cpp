/*
 * Paints one plate of the line-up straight from roster data and keeps no state besides its
 * widgets. ShowPlayer sets up the whole plate for a newcomer, and the narrower calls then repaint
 * the character, the clip or the ready mark as the choices come in.
 */
#include "ui/rooms/match/LineUpRow.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/rooms/NameLabel.h"

DEFINE_COMPONENT(LineUpRow)

namespace {

constexpr Vec2 HunterBadgeAt{-55, 62}, ChickenBadgeAt{-55, 58};
constexpr Vec2 NameBesideBadge{30, 45}, NameAlone{-18, 45};

}  // namespace

void LineUpRow::ShowPlayer(const MatchRoster::PlayerInfo& player, bool isMe) {
    ShowPlayerName(*txt_playerName, player.playerName);
    me->SetActive(isMe);
    ShowCharacter(player);
    // A newcomer starts without a clip and not ready, so nothing of the seat's last player stays
    // visible.
    ShowPowerClip(MatchRoster::NoClip, 0);
    ShowReady(false);
}

void LineUpRow::ShowCharacter(const MatchRoster::PlayerInfo& player) {
    const bool hasBadge = player.charLevel > 0;
    txt_charType->SetText(DataChar::Instance().GetCharInfoByType(player.Character()).name);
    // Without a badge the name moves left, from x 30 to x -18, into the room the badge would take.
    txt_charType->object->SetAnchoredPosition(hasBadge ? NameBesideBadge : NameAlone);

    const Ref<Image> badge = img_charLevel;
    badge->object->SetActive(hasBadge);
    // A level of 0 ends here, so no icon is looked up for it.
    if (!hasBadge) return;
    badge->sprite = DataUI::Instance().GetCharLevelIcon(player.Side(), player.charLevel);
    badge->object->SetAnchoredPosition(player.Side() == CharGroupType::lm ? HunterBadgeAt : ChickenBadgeAt);
}

void LineUpRow::ShowPowerClip(int clipId, int level) {
    powerClip->SetActive(clipId != MatchRoster::NoClip);
    if (!powerClip->ActiveSelf()) return;
    const DataItem::PowerClipInfo clip = DataItem::Instance().GetPowerClipById(clipId);
    img_clipIcon->sprite = clip.item.icon;
    txt_clipName->SetText(Lang(LangGroup::charT, clip.item.name));
    // The level fills the star as a share of the clip's power steps: level 2 of 4 gives 0.5. The
    // casts keep the division from rounding down to 0.
    img_clipStar->fillAmount = Clamp01(static_cast<float>(level) / static_cast<float>(Count(clip.power)));
}

void LineUpRow::ShowReady(bool isReady) {
    ok->SetActive(isReady);
}
