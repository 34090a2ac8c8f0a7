/*
 * Two pickers of the profile, for the avatar and for the sex. Both send the choice through
 * Manager, wait for the answer by way of Panel_PlayerData's Busy, and close only when it succeeds.
 * The avatar is first marked locally and sent on confirmation, while a tap on a sex is sent at
 * once.
 */
#include "ui/lobby/profile/Panel_PDPickers.h"

#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Image.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Skin.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/profile/Panel_PlayerData.h"

DEFINE_COMPONENT(AvatarRow)
DEFINE_COMPONENT(Panel_PDAvatar, Btn_AvatarOk, Btn_AvatarClose)
DEFINE_COMPONENT(Panel_PDSex, Tg_SexChance, Btn_SexClose)

using PlayerData::Manager;

namespace {

constexpr int Failed = -1;

void Toast(bool isOk) {
    Panel_Delay::Instance()->ShowDelayResult(Tr(isOk ? Txt::publicT_64 : Txt::publicT_86));
}

}  // namespace

void Panel_PDAvatar::OnCreate() {
    list->SetActive(false);
    rows.NameRows("Avatar");
    // Bound once, yet each tap looks the id up in the current list_avatar, so refilling the rows
    // needs no new binding.
    rows.Bind({this, [this](AvatarRow&, int index) { SelectAvatar(list_avatar.at(index)); }});
}

void Panel_PDAvatar::PanelShow() {
    // Both start equal, which keeps the confirm button off until another avatar is picked.
    avatarUse = avatarSelect = Manager::Instance()->GetPlayerAvatar();
    // Row and list share their index, so the list must be replaced before the rows are filled and
    // lit.
    list_avatar = Manager::Instance()->Skin()->GetSkinByType(SkinType::body);
    const DataSkin& skins = DataSkin::Instance();
    rows.Fill(rowTemplate, std::ssize(list_avatar), [&](AvatarRow& row, int index) {
        row.icon->sprite = skins.GetSkinUIInfo(SkinType::body, list_avatar[index]).icon;
    });
    list->SetActive(true);
    AvatarSelectChance();
}

void Panel_PDAvatar::SelectAvatar(int id) {
    avatarSelect = id;
    AvatarSelectChance();
}

void Panel_PDAvatar::AvatarSelectChance() {
    for (int index = 0; index < rows.Count(); ++index)
        rows.At(index)->light->SetActive(list_avatar[index] == avatarSelect);
    // With avatar 5 in use, picking 7 enables the button and going back to 5 disables it again.
    btn_ok->interactable = avatarSelect != avatarUse;
}

void Panel_PDAvatar::Btn_AvatarOk() {
    if (avatarSelect == avatarUse) return;
    const auto profile = object->Require<Panel_PlayerData>();
    Manager::Instance()->Net_SetPlayerAvatar(avatarSelect,
                                             profile->Busy<int>(btn_ok, {this, &Panel_PDAvatar::TakeAnswer}));
}

void Panel_PDAvatar::TakeAnswer(int answer) {
    Toast(answer != Failed);
    // On failure the list stays open with the choice still marked, ready to be sent again.
    if (answer == Failed) return;
    // A successful answer is itself the avatar id now in use.
    avatarUse = answer;
    list->SetActive(false);
}

void Panel_PDAvatar::Btn_AvatarClose() {
    list->SetActive(false);
}

void Panel_PDSex::OnCreate() {
    list->SetActive(false);
    // The sex, 0 or 1, is also the index of its icon and its light.
    for (int sex = 0; sex < 2; ++sex) {
        const DataUI::SexInfo& info = DataUI::Instance().GetSexInfoByType(sex);
        const Ref<Image> icon = icons[static_cast<size_t>(sex)];
        icon->sprite = info.icon;
        icon->color = info.color;
    }
}

void Panel_PDSex::PanelShow() {
    ResetSex();
    list->SetActive(true);
}

void Panel_PDSex::ResetSex() {
    // The lights follow the stored value, not the tap, so they move only once a change has gone
    // through; a value other than 0 or 1 lights neither.
    const int sex = Manager::Instance()->GetPlayerSex();
    lights[0]->SetActive(sex == 0);
    lights[1]->SetActive(sex == 1);
}

void Panel_PDSex::Tg_SexChance(int sex) {
    if (sex != 0 && sex != 1) return;
    const auto profile = object->Require<Panel_PlayerData>();
    Manager::Instance()->Net_SetPlayerSex(sex, profile->Busy<int>(nullptr, {this, &Panel_PDSex::TakeAnswer}));
}

void Panel_PDSex::TakeAnswer(int answer) {
    Toast(answer != Failed);
    if (answer == Failed) return;
    ResetSex();
    list->SetActive(false);
}

void Panel_PDSex::Btn_SexClose() {
    list->SetActive(false);
}
