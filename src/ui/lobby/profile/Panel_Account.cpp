/*
 * Shows how the player is signed in and sizes the window to fit. Opening the panel first closes
 * any account dialog, then LoginReset rebuilds the controls from LastData's zuvLogin. ShowProvider
 * is static and fills whatever icon and text it is given, so the settings page uses it too.
 */
#include "ui/lobby/profile/Panel_Account.h"

#include <algorithm>

#include "data/tables/DataUI.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/LastData.h"
#include "services/ZarnLoginManager.h"
#include "ui/lobby/profile/Panel_PDLoginDelete.h"

DEFINE_SCREEN(Panel_Account)

using PlayerData::LastData;

void Panel_Account::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
}

void Panel_Account::OnOpen() {
    UIPanel::OnOpen();
    dialogs->PanelOpen(Panel_PDLoginDelete::PanelType::no);
    LoginReset();
}

void Panel_Account::ShowProvider(Ref<Image> icon, Ref<Text> way) {
    const LastData::LoginInfo& login = LastData::Instance()->zuvLogin;
    const auto type = static_cast<size_t>(login.type);
    const bool hasIcon = login.type != LoginType::Device && login.type != LoginType::Toutiao;
    icon->object->SetActive(hasIcon);
    if (hasIcon && type < DataUI::Instance().ThirdIcon.size()) icon->sprite = DataUI::Instance().ThirdIcon[type];
    const auto& titles = DataUI::Instance().loginTitleString;
    // A type past the end of the title table gives an empty text instead of reading out of range.
    way->SetLiteral(type < titles.size() ? titles[type] : std::string{});
}

void Panel_Account::LoginReset() {
    const LastData::LoginInfo& login = LastData::Instance()->zuvLogin;
    const Ref<SceneObject> part = account;
    // The part's height drives the window: 220 gives 110 + 220 + 30 = 360, raised to the least
    // 400, while 340 with the bind group gives 480.
    const auto fit = [this, part](float height) {
        part->SetSize({part->Size().x, height});
        Show()->SetSize({Show()->Size().x, std::max(LeastHeight, AbovePart + height + BelowPart)});
    };
    const bool isSignedIn = login.state == LastData::LoginState::ok;
    signOut->SetActive(isSignedIn);
    bind->SetActive(false);
    // The smaller size is set before the early return, so a sign-out or a finished bind also
    // shrinks a window that had grown.
    fit(PartHeight);
    if (!isSignedIn) return;

    ShowProvider(signOutIcon, signOutWay);
    // Only a way that this platform can sign in with is offered for binding.
    const bool canBind = ZarnLoginManager::Offers(LoginType::Google) || ZarnLoginManager::Offers(LoginType::Facebook);
    if (login.type == LoginType::Device && ZarnLoginManager::Instance()->isDeviceLogining && canBind) {
        bind->SetActive(true);
        fit(PartHeightWithBind);
    }
}
