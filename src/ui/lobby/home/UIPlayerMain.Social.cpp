/*
 * Wires the home screen's social buttons to their panels and drives the mail and bulletin badges.
 * InitSocial subscribes to mail events, asks for new mail, starts the routine that waits for the
 * week's record, and requests the live rooms for the bulletin. The badge setters are plain
 * switches on scene objects, so the conditions live with their callers.
 */
#include "ui/lobby/home/UIPlayerMain.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/QuestDetailInfo.h"
#include "playerdata/social/PD_Mail.h"
#include "playerdata/system/PD_System.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/social/boards/Panel_LeaderBoard.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/lobby/social/mail/Panel_Mail.h"
#include "ui/lobby/social/tasks/Panel_BWeekTask.h"

using PlayerData::PD_Mail;

void UIPlayerMain::InitSocial() {
    Panel_Social::KeepRequestBadge(this);
    const Ref<PD_Mail> mail = PlayerData::Manager::Instance()->Mail();
    // Subscribed before CheakNewMail, so that an event raised by that check already finds its
    // listener. Events of another kind leave the badge alone.
    mail->OnMailChance.Add(this, [this](bool state, int kind) {
        if (kind == PD_Mail::MailKind) SetMailTintState(state);
    });
    mail->CheakNewMail();
    StartRoutine(TintWeek());
    // The bulletin shows the rooms it was given last until the fresh list comes.
    PlayerData::Manager::Instance()->System()->Net_GetLiveLook({this, [](const auto& rooms) {
                                                                    // Fills the bulletin if one exists when the rooms
                                                                    // arrive; otherwise this reply changes nothing on
                                                                    // screen.
                                                                    if (const auto bulletin =
                                                                            Screens::Find<Panel_Bulletin>())
                                                                        bulletin->InitLiveLook(rooms);
                                                                }});
}

Routine UIPlayerMain::TintWeek() {
    // The week's record may arrive well after Init has returned, so the routine waits on the flag
    // instead of reading WeekData at once.
    co_await Until{[] { return PlayerData::Manager::Instance()->weekInit; }};
    const auto quests = PlayerData::QuestDetailInfo::GetAllDetailInfo(PlayerData::Manager::Instance()->WeekData());
    // One claimable entry is enough to light the badge; an empty list gives false and puts it out.
    SetBulletinTint(std::ranges::any_of(quests, [](const PlayerData::QuestDetailInfo& quest) {
        return Panel_BWeekTask::StateOf(quest) == Panel_BWeekTask::claimable;
    }));
}

void UIPlayerMain::Btn_WeekTask() {
    ButtonSound();
    Screens::Get<Panel_Bulletin>()->ShowWeek();
}

void UIPlayerMain::Btn_Help() {
    ButtonSound();
    Screens::Get<Panel_Help>()->PanelShow(true, Panel_Help::GroupType::sele);
}

void UIPlayerMain::SetBulletinTint(bool state) {
    bulletinTint->SetActive(state);
}

void UIPlayerMain::Btn_Bulletin() {
    ButtonSound();
    Screens::Get<Panel_Bulletin>()->ShowBulletin(Panel_Bulletin::ShowMode::normal);
}

void UIPlayerMain::Btn_FrdInfo() {
    ButtonSound();
    Screens::Get<Panel_Social>()->PanelOpen(true, true);
}

void UIPlayerMain::Btn_MailInfo() {
    ButtonSound();
    Screens::Get<Panel_Mail>()->PanelShow();
}

void UIPlayerMain::Btn_Leader() {
    ButtonSound();
    Screens::Get<Panel_LeaderBoard>()->PanelOpen(true, true);
}

void UIPlayerMain::SetFrdTintState(bool state) {
    frdTint->SetActive(state);
}

void UIPlayerMain::SetMailTintState(bool state) {
    mailTint->SetActive(state);
}
