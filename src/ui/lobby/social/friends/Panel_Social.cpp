/*
 * Runs the social panel: its tabs, the search for players and the badges for waiting requests. A
 * search passes a time guard, the empty-text case and the word filter before it goes to the
 * server, and ShowFound puts the answer into the stranger tab. Without a server connection the
 * search is disabled and the empty lists say why, unless made-up players are listed. The lists
 * themselves belong to the three tab components.
 */
#include "ui/lobby/social/friends/Panel_Social.h"

#include "data/text/StringExtension.h"
#include "data/text/TextKeys.h"
#include "data/text/UILang.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/social/MadeUpPlayers.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "playerdata/social/PD_FriendReq.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/social/friends/SocialTabs.h"

DEFINE_SCREEN(Panel_Social, Btn_OnSwitchLabel, Btn_SearchFriend, OnInputFieldEndEditor)

using PlayerData::FriendInfo;
using PlayerData::PD_FriendInfo;
using PlayerData::PD_FriendReq;
namespace Result = PlayerData::Result;

namespace {

constexpr const char* Empty = "empty";

// Offline there is nobody to list, unless a developer asked for made-up players.
bool HasNobodyToList() {
    return !PlayerData::Manager::Instance()->GetDBClient() && !PlayerData::MadeUpPlayersListed();
}

// The hint of an empty list then says where the friends are.
void SayFriendsNeedTheServer(const Ref<SceneObject>& hint) {
    if (!hint) return;
    // The text id changes together with the visible words, so the two don't disagree.
    if (const Ref<UILang> words = hint->Get<UILang>())
        words->id = UILang::TextId{.key = std::string{Txt::string_social_needserver.key}};
    if (const Ref<Text> text = hint->Get<Text>()) text->SetText(Tr(Txt::string_social_needserver));
}

}  // namespace

void Panel_Social::KeepRequestBadge(Ref<UIPlayerMain> home) {
    const Ref<PD_FriendReq> holder = PD_FriendReq::Instance();
    // The event covers later changes and the load below supplies the state at the start; the badge
    // needs both.
    holder->frdReqCountModifyEvent.Add(home, [home](int count, int) { home->SetFrdTintState(count > 0); });
    holder->LoadFrdReqList({home, [home](const PD_FriendReq::Requests& store, const std::string&) {
                                home->SetFrdTintState(!store.empty());
                            }});
}

void Panel_Social::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    // The guard starts running here, so a search in the first two seconds after Init is ignored.
    lastSearchMs = Clock::Milliseconds();
    searchRsltText->object->SetActive(false);
    const Ref<PD_FriendReq> holder = PD_FriendReq::Instance();
    holder->frdReqCountModifyEvent.Add(this, &Panel_Social::CountChanged);
    // Subscribing doesn't deliver the present count, so it is passed by hand.
    CountChanged(static_cast<int>(holder->FrdReqDic().size()), 0);
    inputField->onEndEdit.Add(this, &Panel_Social::OnInputFieldEndEditor);
}

void Panel_Social::CountChanged(int count, int) {
    frdReqCount = count;
    frdRetHintGO->SetActive(count > 0);
}

void Panel_Social::OnOpen() {
    UIPanel::OnOpen();
    // Nobody can be found without the server, so the search does not offer itself there.
    const bool canSearch = !HasNobodyToList();
    inputField->interactable = canSearch;
    btn_search->interactable = canSearch;
    if (!canSearch) {
        if (inputField->IsFocused()) inputField->EndEdit();
        inputField->SetText("");
    }
    if (HasNobodyToList()) {
        for (const Ref<SceneObject>& hint :
             {friendPanel->emptyHint, freReqPanel->emptyHint, strangerPanel->emptyHint}) {
            SayFriendsNeedTheServer(hint);
        }
    }
    // -1 means that no tab was ever chosen. Later openings keep the tab the player left.
    if (focusPanelID == -1) Btn_OnSwitchLabel(strangerPanelID);
}

// A question left open would stand over the home screen, with nobody to answer it to.
void Panel_Social::OnClose() {
    UIPanel::OnClose();
    const Ref<PopWindow_Comfire> question = PopWindow_Comfire::GetWindow();
    // The question window is shared, so it is answered only if it is showing and hangs under this
    // panel. The answer is a refusal, which makes the callbacks do nothing.
    if (question->object->ActiveSelf() && question->object->Parent() == object) question->Btn_Comfire(false);
}

void Panel_Social::Btn_OnSwitchLabel(int panelID) {
    Log::Info("OnSwitchPanel:{} @ {}", panelID, object->name);
    // Choosing the shown tab again changes nothing, so callers may switch without checking first.
    if (panelID == focusPanelID) return;
    for (int i = 0; i < std::ssize(tabOn); ++i) tabOn[i]->SetActive(i == panelID);
    if (panelID < frdPanelID || panelID > strangerPanelID) return;
    friendPanel->object->SetActive(panelID == frdPanelID);
    freReqPanel->object->SetActive(panelID == frdReqPanelID);
    strangerPanel->object->SetActive(panelID == strangerPanelID);
    focusPanelID = panelID;
}

void Panel_Social::Btn_SearchFriend() {
    const int64_t now = Clock::Milliseconds();
    // With the last search at 10000 ms, one at 11500 is dropped and one at 12000 goes through. A
    // dropped one doesn't extend the wait.
    if (now - lastSearchMs < SearchGuardMs) return;
    lastSearchMs = now;
    const std::string text = inputField->GetText();
    // An empty field asks for recommended players instead of a search.
    if (text.empty()) {
        Btn_OnSwitchLabel(strangerPanelID);
        return strangerPanel->LoadRecommandFrd();
    }
    if (StringExtension::hasForbidWord(text)) {
        // A forbidden word gets the same answer as a name nobody has, and no request is sent.
        Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_search_none));
        return inputField->SetText("");
    }
    SerachUserName(text);
}

void Panel_Social::OnInputFieldEndEditor(const std::string&) {
    if (inputField->GetText() == lastInput) return;
    Btn_SearchFriend();
    // Read again after the search, because a forbidden word empties the field; the value kept is
    // what the field now holds.
    lastInput = inputField->GetText();
}

void Panel_Social::SerachUserName(const std::string& userName) {
    PD_FriendInfo::Instance()->SearchUser(
        userName, Busy<std::vector<FriendInfo>, std::string>(
                      btn_search, {this, [this](auto players, auto status) { ShowFound(players, status); }}));
}

void Panel_Social::GetRecommand() {
    strangerPanel->GetRecommand();
    Btn_OnSwitchLabel(strangerPanelID);
    // Takes away the message of an earlier search, which doesn't apply to recommended players.
    searchRsltText->object->SetActive(false);
}

void Panel_Social::ShowFound(const std::vector<FriendInfo>& players, const std::string& status) {
    // Ok, timeout and empty all lead to a shown result; any other status is logged and leaves the
    // list as it was.
    if (status != Result::Ok && status != Result::Timeout && status != Empty) {
        return Log::Info("Unkone error:{}", status);
    }
    ShowStatus(status);
    strangerPanel->SetStrangerItemUI(players);
    Btn_OnSwitchLabel(strangerPanelID);
    searchRsltText->object->SetActive(status != Result::Ok);
    // The search's own answer stands where the hint would.
    if (status != Result::Ok && strangerPanel->emptyHint) strangerPanel->emptyHint->SetActive(false);
}

void Panel_Social::ShowStatus(const std::string& status) {
    // The missing server outranks the status, so the player isn't told that a name doesn't exist
    // when nobody could be asked.
    if (HasNobodyToList()) return searchRsltText->SetText(Tr(Txt::string_social_needserver));
    searchRsltText->SetText(Tr(status == Result::Timeout ? Txt::string_search_timeout : Txt::string_search_none));
}
