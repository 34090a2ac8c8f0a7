/*
 * Fills the four loadout slots for the character shown and carries out what the player picks in
 * them. SetCharType is the way in: it lists the power clips at once and starts two routines that
 * wait for the skills and the talents to load. Picks come back through each slot's onUse. A power
 * clip is stored right away, while a skill or a talent is shown as equipped only after a good
 * answer. Such an answer may come when another character is on show, so each request remembers the
 * character it was made for.
 */
#include "ui/rooms/match/MatchSkill.h"

#include "data/books/SkillBook.h"
#include "data/config/InGameConfig.h"
#include "data/records/UserSkillExtension.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/rooms/match/LoadoutSlot.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_COMPONENT(MatchSkill, Btn_PowerClipUseOpen, Btn_PowerClipUseClose, Btn_PlayerSkillUseOpen,
                 Btn_PlayerSkillUseClose, Btn_TalentUse0Open, Btn_TalentUse1Open, Btn_TalentUse0Close,
                 Btn_TalentUse1Close)

namespace {

using Choice = LoadoutSlot::Choice;
// Stands for an empty slot, and as an id passed to onUse for taking the choice off.
constexpr int Nothing = LoadoutSlot::Nothing;

// Both arrays are indexed by talent slot, 0 for talents and 1 for super talents.
constexpr std::array TalentNames{Txt::string_loadout_talents, Txt::string_loadout_super_talents};
constexpr std::array TalentTitles{Txt::string_loadout_pick_talent, Txt::string_loadout_pick_super_talent};
constexpr float TalentDelay = 0.01f;

constexpr const char* SkillRoutine = "SetPSUseDelay";
constexpr const char* TalentRoutine = "ResetTalent";

Ref<PlayerData::PD_Char> Characters() {
    return PlayerData::Manager::Instance()->CharLevel();
}

void Toast(const std::string& text) {
    Panel_Delay::Instance()->ShowDelayResult(text);
}

// What follows the name of the thing in a toast.
std::string Outcome(int id, bool succeeded) {
    // Nothing as the id means that something was taken off, which has its own pair of texts.
    const NumberedText equipping = succeeded ? Txt::selection_89 : Txt::selection_91;
    const NumberedText removing = succeeded ? Txt::selection_90 : Txt::selection_92;
    return Tr(id == Nothing ? removing : equipping);
}

}  // namespace

void MatchSkill::OnCreate() {
    // The button is not needed here, because equipping a clip waits for no answer.
    powerClipSlot->onUse = {this, [this](int id, Ref<Button>) { EquipPowerClip(id); }};
    playerSkillSlot->onUse = {this, [this](int id, Ref<Button> pressed) { EquipPlayerSkill(id, pressed); }};
    for (int slot = 0; slot < Count(talentSlots); ++slot) {
        talentSlots[slot]->onUse = {this, [this, slot](int id, Ref<Button> pressed) {
                                        // A talent can be replaced but not taken off, so the press
                                        // on the one in use does nothing.
                                        if (id != Nothing) EquipTalent(slot, id, pressed);
                                    }};
    }
}

void MatchSkill::SetCharType(CharType type, bool isTestChar) {
    cType = type;
    gType = DataChar::Instance().GetGroup(type);
    // Cleared before the list is rebuilt, so that EquipPlayerSkill ignores presses until the new
    // character's skills are in.
    playerSkillInit = false;
    // Both routines read cType after their waits. One left from the last character would go on
    // beside the new one and fill the same lists again.
    StopRoutine(SkillRoutine);
    StopRoutine(TalentRoutine);

    powerClipSlot->button->object->SetActive(!isTestChar);
    playerSkillSlot->button->object->SetActive(!isTestChar);
    playerSkillSlot->button->txt_title->SetText(Format(Tr(Txt::publicT_62), "\n"));
    // ResetTalent shows these again if the character may have talents.
    for (const auto& slot : talentSlots) slot->button->object->SetActive(false);
    if (!isTestChar) {
        ListPowerClips();
        StartRoutine(SkillRoutine, SetPSUseDelay());
        StartRoutine(TalentRoutine, ResetTalent());
    }
    ShowRoot(true);
}

void MatchSkill::ShowRoot(bool isShow) {
    tf_skillRoot->SetActive(isShow);
    if (!isShow) return;
    // Only the lists close; the buttons beside them stay as they are.
    for (const auto& slot : {powerClipSlot, playerSkillSlot, talentSlots[0], talentSlots[1]}) slot->Close();
}

// ---- The power clip. ----

std::string MatchSkill::CharName() const {
    return DataChar::Instance().GetCharInfoByType(cType).name;
}

std::string MatchSkill::SideTitle() const {
    return Tr(gType == CharGroupType::lm ? Txt::charT_56 : Txt::charT_57);
}

void MatchSkill::ListPowerClips() {
    powerClipSlot->button->txt_title->SetText(Format(Tr(Txt::publicT_63), "\n", SideTitle()));

    std::vector<Choice> choices;
    for (const auto& clip : PlayerData::Manager::Instance()->PowerClip()->GetAllPowerClipByGroup(gType)) {
        // A level below 1 is not offered.
        if (clip.level < 1) continue;
        const DataItem::ItemInfo item = DataItem::Instance().GetPowerClipById(clip.id).item;
        // The last value asks for a bar instead of stars, and the empty sprite keeps the row's own
        // frame.
        choices.push_back({clip.id, clip.level, clip.levelMax, item.icon, Lang(LangGroup::charT, item.name),
                           Format(Lang(LangGroup::charT, item.info), clip.levelPower), Sprite{}, true});
    }
    powerClipSlot->Fill(std::move(choices), Format(Tr(Txt::selection_94), CharName(), SideTitle()));
    // Comes after Fill, because the equipped clip is looked up among the new choices.
    ResetPowerClipUse(Characters()->GetPowerClipUseByCharType(cType));
}

void MatchSkill::ResetPowerClipUse(int id) {
    powerClipSlot->ShowEquipped(id);
    const Choice* clip = powerClipSlot->Find(id);
    // An equipped id that is not in this list is reported as Nothing with level 0. The character
    // screen has no match screen beside the loadout, so the report is skipped there.
    if (const auto match = Get<UIMatch>()) match->SetMyChancePowerClip(clip ? id : Nothing, clip ? clip->level : 0);
}

void MatchSkill::EquipPowerClip(int id) {
    // Store first, then show: the slot and the match screen are both updated from the same id.
    // With Nothing this takes the clip off.
    Characters()->SetCharTypePowerClipUse(cType, id);
    Toast(SideTitle() + Outcome(id, true));
    ResetPowerClipUse(id);
}

void MatchSkill::Btn_PowerClipUseOpen() {
    if (!powerClipSlot->Open()) Toast(Tr(Txt::publicT_71) + SideTitle());
}

void MatchSkill::Btn_PowerClipUseClose() {
    powerClipSlot->Close();
}

// ---- The summoner skill. ----

Routine MatchSkill::SetPSUseDelay() {
    // Empties the list first, so that the last character's skills cannot be picked during the
    // wait. Opening it meanwhile only brings up the toast.
    playerSkillSlot->Fill({}, {});
    playerSkillSlot->ShowEquipped(Nothing);
    while (!PlayerData::Manager::Instance()->playerSkillInit) co_await NextFrame{};

    const auto& learned = PlayerData::PD_UserSumSkill::Instance()->UserData();
    std::vector<Choice> choices;
    for (const auto& [treeId, tree] : SummonerSkill::SkillBook::Instance().skillTreeStore) {
        // The book holds the skill trees of both sides; charType is compared with the side here,
        // not with the single character.
        if (tree.charType != static_cast<int>(gType)) continue;
        const SkillTreeDetailInfo skill = UserSkillExtension::GetSkillTreeDetailInfo(learned, treeId);
        // Trees that the player has not learned are left out.
        if (skill.currentLv < 1) continue;
        choices.push_back({treeId, skill.currentLv, skill.maxLv, skill.icon, skill.name, skill.des, Sprite{}});
    }
    playerSkillSlot->Fill(std::move(choices), Format(Tr(Txt::selection_93), CharName()));
    playerSkillSlot->ShowEquipped(Characters()->GetPlayerSkillByCharType(cType));
    // Set before the event, so that a listener can already equip a skill from the new list.
    playerSkillInit = true;
    OnPlayerSkillListReady();
}

void MatchSkill::EquipPlayerSkill(int treeId, Ref<Button> pressed) {
    if (!playerSkillInit) return;
    // The character is captured by value, since cType may have changed by the time the answer
    // arrives.
    const auto onAnswer = [this, treeId, type = cType](const SummonerSkill::UserSumSkill&, const std::string& error) {
        const bool succeeded = error == "ok";
        // Stored for the character that asked, even if another is on show by now.
        if (succeeded) Characters()->SetPlayerSkillByCharType(type, treeId);
        if (succeeded) OnPlayerSkillChanged();
        // The list belongs to the character on show, so a late answer for another one must not
        // mark a row in it.
        if (succeeded && type == cType) playerSkillSlot->ShowEquipped(treeId);
        Toast(Tr(Txt::selection_76) + Outcome(treeId, succeeded));
    };
    PlayerData::PD_UserSumSkill::Instance()->ChangCharEquipSkill(
        static_cast<int>(cType), treeId,
        Require<UIScreen>()->Busy<const SummonerSkill::UserSumSkill&, std::string>(pressed, {this, onAnswer}));
}

void MatchSkill::Btn_PlayerSkillUseOpen() {
    if (!playerSkillSlot->Open()) Toast(Tr(Txt::publicT_72));
}

void MatchSkill::Btn_PlayerSkillUseClose() {
    playerSkillSlot->Close();
}

// ---- The talents. ----

Routine MatchSkill::ResetTalent() {
    co_await Seconds{TalentDelay};
    // Leaving here, or at the next line for a locked character, keeps both buttons hidden as
    // SetCharType left them.
    if (!InGameConfig::Config().OpenTalent) co_return;
    if (Characters()->GetCharLevelByCharType(cType).level == PlayerData::PD_Char::Locked) co_return;
    for (const auto& slot : talentSlots) {
        slot->button->object->SetActive(true);
        // The slots show the plus until the server's talents are in.
        slot->ShowEquipped(Nothing);
    }
    while (!Characters()->GetCharTalentByCharType(cType).serverGet) co_await NextFrame{};
    for (int slot = 0; slot < Count(talentSlots); ++slot) ListTalents(slot);
}

void MatchSkill::ListTalents(int slot) {
    const auto talents = DataChar::Instance().GetCharInfoByType(cType).talent;
    // Talents and levels run in parallel by id, and the loop stops at the shorter of the two, so
    // neither is read past its end.
    const auto& levels = Characters()->GetCharTalentByCharType(cType).level;
    std::vector<Choice> choices;
    for (int id = 0; id < std::min(Count(talents), Count(levels)); ++id) {
        // The slot decides which ids it takes, so the two lists differ although both come from one
        // table.
        if (!MatchRoster::TalentSlots.at(slot).Takes(id) || levels[id] < 1) continue;
        const DataSkill::TalentInfo& talent = talents[id].info;
        // Caps the level at the number of power steps. Level 7 with 5 steps counts as 5 and reads
        // the power at index 4, because levels start at 1 and indexes at 0.
        const int level = std::min(levels[id], Count(talent.power));
        choices.push_back({id, level, Count(talent.power), talent.icon, Lang(LangGroup::charT, talent.name),
                           Format(Lang(LangGroup::charT, talent.info), talent.power.at(level - 1)),
                           DataUI::Instance().list_talentBack.at(talent.group).back});
    }
    talentSlots.at(slot)->Fill(std::move(choices), Format(Tr(TalentTitles.at(slot)), CharName()));
    // The stored choice is also indexed by slot.
    talentSlots.at(slot)->ShowEquipped(Characters()->GetTalentUseByCharType(cType).at(slot));
}

void MatchSkill::OpenTalents(int slot) {
    // Tells a list that is still loading from one that came in empty, as both would fail to open.
    if (!Characters()->GetCharTalentByCharType(cType).serverGet) {
        Toast(Tr(Txt::string_loadout_talents_loading));
    } else if (!talentSlots.at(slot)->Open()) {
        Toast(Tr(Txt::publicT_71) + Tr(TalentNames.at(slot)));
    }
}

void MatchSkill::Btn_TalentUse0Close() {
    talentSlots[0]->Close();
}

void MatchSkill::Btn_TalentUse1Close() {
    talentSlots[1]->Close();
}

void MatchSkill::EquipTalent(int slot, int id, Ref<Button> pressed) {
    const auto onAnswer = [this, slot, id, type = cType](bool succeeded) {
        // Outcome is worded to follow a name. Here it stands alone, so the space around it is
        // trimmed.
        Toast(std::string{Trim(Outcome(id, succeeded))});
        // The toast shows in any case, but the slot and the match screen change only if the
        // character that asked is still on show.
        if (!succeeded || type != cType) return;
        talentSlots.at(slot)->ShowEquipped(id);
        if (const auto match = Get<UIMatch>()) match->UpMyTalentChance(id);
    };
    Characters()->Net_SetTalentUseByCharType(cType, slot, id,
                                             Require<UIScreen>()->Busy<bool>(pressed, {this, onAnswer}));
}
