#include "ui/rooms/match/MatchSkill.h"

#include "data/books/SkillBook.h"
#include "data/config/InGameConfig.h"
#include "data/records/UserSkillExtension.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/rooms/match/LoadoutSlot.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_COMPONENT(MatchSkill, Btn_PowerClipUseOpen, Btn_PowerClipUseClose, Btn_PowerClipUse, Btn_PowerClipNotUse,
                 Btn_PlayerSkillUseOpen, Btn_PlayerSkillUseClose, Btn_PlayerSkillUse, Btn_PlayerSkillNotUse,
                 Btn_TalentUse0Open, Btn_TalentUse1Open, Btn_TalentUse0Close, Btn_TalentUse1Close, Btn_TalentUse0,
                 Btn_TalentUse1)

namespace {

using Choice = LoadoutSlot::Choice;
constexpr int Nothing = LoadoutSlot::Nothing;

// charT
constexpr int HunterClipText = 56, ChickenClipText = 57;
// publicT
constexpr int SkillCaptionText = 62, ClipCaptionText = 63, NoClipsText = 71, NothingLearnedText = 72;
// selection
constexpr int SkillText = 76, SkillTitleText = 93, ClipTitleText = 94;
constexpr int EquippedText = 89, RemovedText = 90, NotEquippedText = 91, NotRemovedText = 92;

constexpr std::array TalentNames{"string_loadout_talents", "string_loadout_super_talents"};
constexpr std::array TalentTitles{"string_loadout_pick_talent", "string_loadout_pick_super_talent"};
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
    const int equipping = succeeded ? EquippedText : NotEquippedText;
    const int removing = succeeded ? RemovedText : NotRemovedText;
    return Lang(LangGroup::selection, id == Nothing ? removing : equipping);
}

}  // namespace

void MatchSkill::SetCharType(CharType type, bool isTestChar) {
    cType = type;
    gType = DataChar::Instance().GetGroup(type);
    playerSkillInit = false;
    StopRoutine(SkillRoutine);
    StopRoutine(TalentRoutine);

    powerClipSlot->button->SetActive(!isTestChar);
    playerSkillSlot->button->SetActive(!isTestChar);
    playerSkillSlot->button->Child<Text>("Title")->SetText(Format(Lang(LangGroup::publicT, SkillCaptionText), "\n"));
    for (const auto& slot : talentSlots) slot->button->SetActive(false);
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
    for (const auto& slot : {powerClipSlot, playerSkillSlot, talentSlots[0], talentSlots[1]}) slot->Close();
}

// ---- The power clip. ----

std::string MatchSkill::SideTitle() const {
    return Lang(LangGroup::charT, gType == CharGroupType::lm ? HunterClipText : ChickenClipText);
}

void MatchSkill::ListPowerClips() {
    const std::string caption = Format(Lang(LangGroup::publicT, ClipCaptionText), "\n", SideTitle());
    powerClipSlot->button->Child<Text>("Title")->SetText(caption);

    std::vector<Choice> choices;
    for (const auto& clip : PlayerData::Manager::Instance()->PowerClip()->GetAllPowerClipByGroup(gType)) {
        if (clip.level < 1) continue;
        const DataItem::ItemInfo item = DataItem::Instance().GetPowerClipById(clip.id).item;
        choices.push_back({clip.id, clip.level, clip.levelMax, item.icon, Lang(LangGroup::charT, item.name),
                           Format(Lang(LangGroup::charT, item.info), clip.levelPower), Sprite{}});
    }
    powerClipSlot->Fill(std::move(choices), Format(Lang(LangGroup::selection, ClipTitleText), "", SideTitle()));
    ResetPowerClipUse(Characters()->GetPowerClipUseByCharType(cType));
}

void MatchSkill::ResetPowerClipUse(int id) {
    powerClipSlot->ShowEquipped(id);
    const Choice* clip = powerClipSlot->Find(id);
    if (const auto match = Get<UIMatch>()) match->SetMyChancePowerClip(clip ? id : Nothing, clip ? clip->level : 0);
}

void MatchSkill::EquipPowerClip(int id) {
    Characters()->SetCharTypePowerClipUse(cType, id);
    Toast(SideTitle() + Outcome(id, true));
    ResetPowerClipUse(id);
}

void MatchSkill::Btn_PowerClipUseOpen() {
    if (!powerClipSlot->Open()) Toast(Lang(LangGroup::publicT, NoClipsText) + SideTitle());
}

void MatchSkill::Btn_PowerClipUseClose() {
    powerClipSlot->Close();
}

void MatchSkill::Btn_PowerClipUse() {
    if (const Choice* clip = powerClipSlot->Pressed()) EquipPowerClip(clip->id);
}

void MatchSkill::Btn_PowerClipNotUse() {
    if (powerClipSlot->Pressed()) EquipPowerClip(Nothing);
}

// ---- The summoner skill. ----

Routine MatchSkill::SetPSUseDelay() {
    playerSkillSlot->Fill({}, {});
    playerSkillSlot->ShowEquipped(Nothing);
    while (!PlayerData::Manager::Instance()->playerSkillInit) co_await NextFrame{};

    const auto& learned = PlayerData::PD_UserSumSkill::Instance()->UserData();
    std::vector<Choice> choices;
    for (const auto& [treeId, tree] : SummonerSkill::SkillBook::Instance().skillTreeStore) {
        if (tree.charType != static_cast<int>(gType)) continue;
        const SkillTreeDetailInfo skill = UserSkillExtension::GetSkillTreeDetailInfo(learned, treeId);
        if (skill.currentLv < 1) continue;
        choices.push_back({treeId, skill.currentLv, skill.maxLv, skill.icon, skill.name, skill.des, Sprite{}});
    }
    playerSkillSlot->Fill(std::move(choices), Format(Lang(LangGroup::selection, SkillTitleText), ""));
    playerSkillSlot->ShowEquipped(Characters()->GetPlayerSkillByCharType(cType));
    playerSkillInit = true;
    OnPlayerSkillListReady();
}

void MatchSkill::EquipPlayerSkill(int treeId) {
    if (!playerSkillInit) return;
    Panel_Delay::Instance()->PanelShow();
    const auto onAnswer = [this, treeId, type = cType](const SummonerSkill::UserSumSkill&, const std::string& error) {
        const bool succeeded = error == "ok";
        if (succeeded) Characters()->SetPlayerSkillByCharType(type, treeId);
        if (succeeded) OnPlayerSkillChanged();
        if (succeeded && type == cType) playerSkillSlot->ShowEquipped(treeId);
        Toast(Lang(LangGroup::selection, SkillText) + Outcome(treeId, succeeded));
    };
    PlayerData::PD_UserSumSkill::Instance()->ChangCharEquipSkill(static_cast<int>(cType), treeId, {this, onAnswer});
}

void MatchSkill::Btn_PlayerSkillUseOpen() {
    if (!playerSkillSlot->Open()) Toast(Lang(LangGroup::publicT, NothingLearnedText));
}

void MatchSkill::Btn_PlayerSkillUseClose() {
    playerSkillSlot->Close();
}

void MatchSkill::Btn_PlayerSkillUse() {
    if (const Choice* skill = playerSkillSlot->Pressed()) EquipPlayerSkill(skill->id);
}

void MatchSkill::Btn_PlayerSkillNotUse() {
    if (playerSkillSlot->Pressed()) EquipPlayerSkill(Nothing);
}

// ---- The talents. ----

Routine MatchSkill::ResetTalent() {
    co_await Seconds{TalentDelay};
    if (!InGameConfig::Config().OpenTalent) co_return;
    if (Characters()->GetCharLevelByCharType(cType).level == PlayerData::PD_Char::Locked) co_return;
    for (const auto& slot : talentSlots) {
        slot->button->SetActive(true);
        slot->ShowEquipped(Nothing);
    }
    while (!Characters()->GetCharTalentByCharType(cType).serverGet) co_await NextFrame{};
    for (int slot = 0; slot < Count(talentSlots); ++slot) ListTalents(slot);
}

void MatchSkill::ListTalents(int slot) {
    const auto talents = DataChar::Instance().GetCharInfoByType(cType).talent;
    const auto& levels = Characters()->GetCharTalentByCharType(cType).level;
    std::vector<Choice> choices;
    for (int id = 0; id < std::min(Count(talents), Count(levels)); ++id) {
        if (!MatchRoster::TalentSlots.at(slot).Takes(id) || levels[id] < 1) continue;
        const DataSkill::TalentInfo& talent = talents[id].info;
        const int level = std::min(levels[id], Count(talent.power));
        choices.push_back({id, level, Count(talent.power), talent.icon, Lang(LangGroup::charT, talent.name),
                           Format(Lang(LangGroup::charT, talent.info), talent.power.at(level - 1)),
                           DataUI::Instance().list_talentBack.at(talent.group).back});
    }
    talentSlots.at(slot)->Fill(std::move(choices), Format(TextLocaliza::GetLocalizaText(TalentTitles.at(slot)), ""));
    talentSlots.at(slot)->ShowEquipped(Characters()->GetTalentUseByCharType(cType).at(slot));
}

void MatchSkill::OpenTalents(int slot) {
    if (!Characters()->GetCharTalentByCharType(cType).serverGet) {
        Toast(TextLocaliza::GetLocalizaText("string_loadout_talents_loading"));
    } else if (!talentSlots.at(slot)->Open()) {
        Toast(Lang(LangGroup::publicT, NothingLearnedText) + TextLocaliza::GetLocalizaText(TalentNames.at(slot)));
    }
}

void MatchSkill::Btn_TalentUse0Close() {
    talentSlots[0]->Close();
}

void MatchSkill::Btn_TalentUse1Close() {
    talentSlots[1]->Close();
}

void MatchSkill::EquipTalent(int slot) {
    const Choice* talent = talentSlots.at(slot)->Pressed();
    if (!talent) return;
    Panel_Delay::Instance()->PanelShow();
    const auto onAnswer = [this, slot, id = talent->id, type = cType](bool succeeded) {
        Toast(std::string{Trim(Outcome(id, succeeded))});
        if (!succeeded || type != cType) return;
        talentSlots.at(slot)->ShowEquipped(id);
        if (const auto match = Get<UIMatch>()) match->UpMyTalentChance(id);
    };
    Characters()->Net_SetTalentUseByCharType(cType, slot, talent->id, {this, onAnswer});
}
