/*
 * Keeps the three lists of the social panel: players to befriend, friends, and incoming requests.
 * Each tab holds its players in shown and draws the rows from it, so a row's index is a place in
 * shown until the next refill. Changes arrive as events from PD_FriendInfo and PD_FriendReq, which
 * the tabs match by account. Sending a request or deleting a friend first asks the player through
 * Ask, while deciding on a request acts at once.
 */
#include "ui/lobby/social/friends/SocialTabs.h"

#include <algorithm>

#include "data/text/TextKeys.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/framework/widgets/UILayoutDrag.h"

DEFINE_COMPONENT(Panel_Stranger)
DEFINE_COMPONENT(Panel_Friend)
DEFINE_COMPONENT(Panel_FrdReq)

using PlayerData::FriendInfo;
using PlayerData::PD_FriendInfo;
using PlayerData::PD_FriendReq;
using Players = std::vector<FriendInfo>;

namespace {

// The scrollers take these to mean "as the layout says".
constexpr float LayoutItemSize = -3;
constexpr float LayoutChildHeight = -1;
constexpr float ConfirmSeconds = 30;

// Every list shows a player once, in the order first given.
Players OnePerAccount(const Players& players) {
    Players once;
    for (const FriendInfo& player : players) {
        if (std::ranges::find(once, player.account, &FriendInfo::account) == once.end()) once.push_back(player);
    }
    return once;
}

Ref<UIScreen> ScreenOf(const Component& tab) {
    return tab.object->GetInParents<UIScreen>();
}

// Under the screen, which takes the question down with it when it closes.
void Ask(std::string content, Callback<bool> answer, const Component& tab) {
    // The question is moved into the shared window, so its text and callback are no longer held
    // here afterwards.
    PopWindow_Comfire::PopWindowSet question;
    question.content = std::move(content);
    question.sumbitCB = std::move(answer);
    question.nDuration = ConfirmSeconds;
    PopWindow_Comfire::GetWindow()->BeginPresent(std::move(question), ScreenOf(tab)->object);
}

}  // namespace

Event<>& Panel_Stranger::OnSendFrdReqEvent() {
    // One event for the whole program, not one per tab, so listeners need no tab instance.
    static AppStatic<Event<>> event;
    return *event;
}

void Panel_Stranger::OnCreate() {
    // The subscriptions are made once, at creation. Events about a player who isn't listed change
    // no entry, as each handler searches by account.
    const Ref<PD_FriendInfo> friends = PD_FriendInfo::Instance();
    friends->addFriendEvent.Add(this, &Panel_Stranger::TryRemoveFriendInfo);
    friends->sendFriendReqEvent.Add(this, &Panel_Stranger::TryRemoveFriendInfo);
    // A friendship that ends elsewhere makes the player askable again; one that starts takes the button away.
    friends->delFriendEvent.Add(this, [this](const FriendInfo& player) {
        for (FriendInfo& row : shown) {
            if (row.account == player.account) row.friendState = FriendInfo::Stranger;
        }
        Refill();
    });
    PD_FriendReq::Instance()->storeUpdateEvent.Add(
        this, [this](const FriendInfo& request, PD_FriendReq::StoreUpdateType kind) {
            // Only this kind turns a listed player into a friend; the other kinds don't touch this
            // list.
            if (kind != PD_FriendReq::StoreUpdateType::通过申请) return;
            for (FriendInfo& row : shown) {
                if (row.account == request.account) row.friendState = FriendInfo::Friend;
            }
            Refill();
        });
    rows.NameRows("Stranger");
    rows.Bind(&UI_StrangerItem::frdReqBtn, {this, [this](UI_StrangerItem&, int index) { SendFrdReq(index); }});
}

void Panel_Stranger::OnFirstFrame() {
    if (autoLoadOnStart) LoadRecommandFrd();
}

void Panel_Stranger::LoadRecommandFrd() {
    PD_FriendInfo::Instance()->GetRecommandFrd({this, &Panel_Stranger::OnGetRecommandFrd});
}

void Panel_Stranger::OnGetRecommandFrd(const Players& players, const std::string&) {
    // An empty answer doesn't count as a held list, so GetRecommand will still ask the server.
    if (!players.empty()) gotRecommand = true;
    recommandList.insert(recommandList.end(), players.begin(), players.end());
    SetStrangerItemUI(players);
}

void Panel_Stranger::GetRecommand() {
    // A held list is shown again without a request, which also brings it back after a search has
    // replaced the rows.
    if (gotRecommand) return SetStrangerItemUI(recommandList);
    const auto take = [this](const Players& players, const std::string& status) {
        gotRecommand = true;
        if (status == PlayerData::Result::Ok) recommandList.insert(recommandList.end(), players.begin(), players.end());
        // Timeout and empty still go on to SetStrangerItemUI, so the tab shows its empty state; an
        // unknown status leaves the rows alone.
        if (status != PlayerData::Result::Ok && status != PlayerData::Result::Timeout && status != "empty") {
            return Log::Info("Unkone error:{}", status);
        }
        SetStrangerItemUI(players);
    };
    PD_FriendInfo::Instance()->GetRecommandFrd({this, take});
}

void Panel_Stranger::SetStrangerItemUI(const Players& data) {
    // Replaces the whole list before the rows are drawn, whether the players come from a search or
    // from the recommendations.
    shown = OnePerAccount(data);
    Refill();
    panelDrag->Init(static_cast<int>(data.size()), LayoutItemSize, LayoutChildHeight);
}

void Panel_Stranger::Refill() {
    rows.Fill(rowTemplate, std::ssize(shown), [&](UI_StrangerItem& row, int index) { row.OnSetContent(shown[index]); });
    // The hint is optional in this tab, hence the test.
    if (emptyHint) emptyHint->SetActive(shown.empty());
}

void Panel_Stranger::TryRemoveFriendInfo(const FriendInfo& player) {
    if (!gotRecommand) return;
    std::erase_if(shown, [&](const FriendInfo& row) { return row.account == player.account; });
    Refill();
    const auto held = std::ranges::find(recommandList, player.account, &FriendInfo::account);
    // The player also leaves the held recommendations, or the next GetRecommand would bring them
    // back.
    if (held != recommandList.end()) recommandList.erase(held);
    // Once the last held player is gone, the flag drops so that GetRecommand fetches new ones
    // instead of showing an empty list.
    if (recommandList.empty()) gotRecommand = false;
}

void Panel_Stranger::SendFrdReq(int index) {
    // Without a connection the player isn't even asked.
    if (!PlayerData::Manager::Instance()->GetDBClient()) return;
    // Copied at the click: the list can be refilled while the question is open, and the index
    // would then name someone else.
    const FriendInfo player = shown.at(index);
    const Ref<UI_StrangerItem> row = rows.At(index);
    const auto answer = [this, player, row](bool sure) {
        if (!sure) return;
        // Raised on the player's consent, before the server has answered.
        OnSendFrdReqEvent()();
        const auto take = [this, player](const std::string& result) {
            if (result != PlayerData::Result::Ok) return;
            // Searched by account again, since the rows may have changed between the request and
            // its answer.
            for (FriendInfo& held : shown) {
                if (held.account == player.account) held.friendState = FriendInfo::Friend;
            }
            Refill();
        };
        // Accounts are kept as text but the request takes a number; an account that doesn't parse
        // sends no request.
        const std::optional<int> id = TryParse<int>(player.account);
        if (id)
            PD_FriendInfo::Instance()->FriendRequest(*id,
                                                     ScreenOf(*this)->Busy<std::string>(row->frdReqBtn, {this, take}));
    };
    Ask(Format(Tr(Txt::string_sendFrdReq), player.name), {this, answer}, *this);
}

Players Panel_Friend::Sorted(Players friends) {
    // Online friends come first, then lower ids: 5 offline, 9 online and 2 online become 2, 9, 5.
    // Entries equal in both keep their given order.
    std::ranges::stable_sort(friends, [](const FriendInfo& a, const FriendInfo& b) {
        if (a.online != b.online) return a.online;
        return a.playerID() < b.playerID();
    });
    return friends;
}

void Panel_Friend::OnCreate() {
    const Ref<PD_FriendInfo> friends = PD_FriendInfo::Instance();
    friends->delFriendEvent.Add(this, &Panel_Friend::DropFriend);
    friends->addFriendEvent.Add(this, &Panel_Friend::AddFriend);
    // A changed count reloads the list without forcing it, unlike the timed refresh.
    friends->friendCountModifyEvent.Add(this, [this](int) { Load(false); });
    rows.NameRows("Friend");
    rows.Bind(&UI_FrdInfoItem::delBtn, {this, [this](UI_FrdInfoItem&, int index) { Delete(index); }});
}

void Panel_Friend::OnFirstFrame() {
    if (autoLoadOnStart) Load(false);
}

void Panel_Friend::OnEnable() {
    // Stops the loop of an earlier showing; otherwise each time the tab is shown again would add
    // another refresh loop.
    StopAllRoutines();
    StartRoutine(AutoRefresh());
}

Routine Panel_Friend::AutoRefresh() {
    for (;;) {
        // Waits before loading, so the first list comes from OnFirstFrame or an event and the loop
        // only renews it.
        co_await Seconds{RefreshSeconds};
        Load(true);
    }
}

void Panel_Friend::Load(bool forceLoad) {
    PD_FriendInfo::Instance()->LoadUserFriendList(
        0, MostFriends, {this, [this](const Players& data, const std::string&) { SetFriendItemUI(data); }}, forceLoad);
}

void Panel_Friend::SetFriendItemUI(const Players& data) {
    const size_t before = shown.size();
    // Sorted before duplicates are dropped: if an account comes both online and offline, the
    // online entry is first and stays.
    shown = OnePerAccount(Sorted(data));
    // An equal count means an equally long list, so a refresh that only changes who is online
    // doesn't disturb the player's scrolling.
    Refill(shown.size() == before);
}

void Panel_Friend::Refill(bool keepScroll) {
    rows.Fill(rowTemplate, std::ssize(shown), [&](UI_FrdInfoItem& row, int index) { row.OnSetContent(shown[index]); });
    emptyHint->SetActive(shown.empty());
    if (keepScroll) return;
    const Ref<SceneObject> list = rowTemplate->object->Parent();
    // The position is noted before the scroller is set up again and put back after, so that a
    // longer or shorter list doesn't jump.
    const Vec2 position = list->AnchoredPosition();
    panelDrag->Init(static_cast<int>(shown.size()), shown.empty() ? -1 : LayoutItemSize, LayoutChildHeight);
    list->SetAnchoredPosition(position);
}

// The holder announces a friend it had not held; one that has a row already keeps it.
void Panel_Friend::AddFriend(const FriendInfo& player) {
    // Keeps the rule of one row per account when the event reports somebody the last load already
    // brought.
    if (std::ranges::find(shown, player.account, &FriendInfo::account) != shown.end()) return;
    // Goes to the end for now; the next load sorts the friend into place.
    shown.push_back(player);
    Refill(false);
}

void Panel_Friend::DropFriend(const FriendInfo& player) {
    // Nothing erased means that the friend had no row, so the rows and the scroller are left
    // alone.
    if (std::erase_if(shown, [&](const FriendInfo& row) { return row.account == player.account; }) == 0) return;
    Refill(false);
}

void Panel_Friend::Delete(int index) {
    // Copied for the same reason as in SendFrdReq: the timed refresh can reorder the friends while
    // the question is open.
    const FriendInfo player = shown.at(index);
    const Ref<UI_FrdInfoItem> row = rows.At(index);
    const auto answer = [this, player, row](bool sure) {
        if (!sure) return;
        const auto take = [](const std::string&) {};  // The row goes when the holder reports the friend gone.
        PD_FriendInfo::Instance()->DeleteFriend(player.account,
                                                ScreenOf(*this)->Busy<std::string>(row->delBtn, {this, take}));
    };
    Ask(Tr(Txt::string_deleteFrd), {this, answer}, *this);
}

void Panel_FrdReq::OnCreate() {
    PD_FriendReq::Instance()->frdReqCountModifyEvent.Add(this, &Panel_FrdReq::CountChanged);
    rows.NameRows("Request");
    rows.Bind(&UI_FrdReqItem::applyBtn, {this, [this](UI_FrdReqItem&, int index) { Decide(index, true); }});
    rows.Bind(&UI_FrdReqItem::rejectBtn, {this, [this](UI_FrdReqItem&, int index) { Decide(index, false); }});
}

void Panel_FrdReq::OnFirstFrame() {
    if (!autoLoadOnStart) return;
    const Ref<PD_FriendReq> holder = PD_FriendReq::Instance();
    // The store is followed only after a load that succeeded, and followsStore keeps a second
    // success from subscribing twice. Whatever the status, the rows are first built from the store
    // that came with it.
    holder->LoadFrdReqList({this, [this, holder](const PD_FriendReq::Requests& store, const std::string& status) {
                                CreatFrdReqItemUI(store);
                                if (status == PlayerData::Result::Ok && !std::exchange(followsStore, true)) {
                                    holder->storeUpdateEvent.Add(this, &Panel_FrdReq::StoreUpdated);
                                }
                            }});
}

void Panel_FrdReq::CreatFrdReqItemUI(const PD_FriendReq::Requests& dataStore) {
    // Builds the rows once; later calls do nothing until CleanAllItemUI clears the flag. From then
    // on StoreUpdated changes them one by one.
    if (isCreated) return;
    shown.clear();
    for (const auto& [account, request] : dataStore) shown.push_back(request);
    isCreated = true;
    Refill();
    panelDrag->Init(static_cast<int>(shown.size()), LayoutItemSize, LayoutChildHeight);
}

void Panel_FrdReq::CleanAllItemUI() {
    shown.clear();
    Refill();
    // Reopens CreatFrdReqItemUI, which would otherwise return at once and leave the tab empty.
    isCreated = false;
}

void Panel_FrdReq::Refill() {
    rows.Fill(rowTemplate, std::ssize(shown), [&](UI_FrdReqItem& row, int index) {
        row.OnSetContent(shown[index]);
        // A request under decision keeps its place in shown and only its row is hidden, so the
        // indexes of the other rows still fit.
        row.object->SetActive(std::ranges::find(waiting, shown[index].account) == waiting.end());
    });
    // The hint counts visible rows: with two requests both under decision it shows, though shown
    // still holds two. It also shows for an empty list, for which all_of is true.
    emptyHint->SetActive(std::ranges::all_of(
        shown, [&](const auto& player) { return std::ranges::find(waiting, player.account) != waiting.end(); }));
}

void Panel_FrdReq::CountChanged(int, int) {
    Log::Info("PdFrdReqInfo_frdReqCountModifyEvent");
    PD_FriendReq::Instance()->LoadFrdReqList(
        {this, [this](const PD_FriendReq::Requests& store, const std::string& status) {
             // A failed load keeps the present rows, which is why the cleaning comes after this
             // test.
             if (status != PlayerData::Result::Ok) return;
             CleanAllItemUI();
             CreatFrdReqItemUI(store);
         }});
}

void Panel_FrdReq::StoreUpdated(const FriendInfo& request, StoreUpdateType kind) {
    const auto held = std::ranges::find(shown, request.account, &FriendInfo::account);
    switch (kind) {
        case StoreUpdateType::新增:
            // The load may have brought the request already, so it is added only if it has no row.
            if (held == shown.end()) shown.push_back(request);
            break;
        case StoreUpdateType::修改:
            // Replaced in place, so the row keeps its position.
            if (held != shown.end()) *held = request;
            break;
        default:
            // Any other kind ends the request's wait. One without a row needs no redraw.
            if (held == shown.end()) return;
            // Erasing invalidates held, so nothing may read it after this.
            shown.erase(held);
            Refill();
            return panelDrag->Init(static_cast<int>(shown.size()), LayoutItemSize, LayoutChildHeight);
    }
    Refill();
}

// The row hides at once. A refusal from the server brings it back: the request still waits.
void Panel_FrdReq::Decide(int index, bool accepts) {
    // The account is copied because the answer comes later, when this index may belong to another
    // request.
    const std::string account = shown.at(index).account;
    const Ref<UI_FrdReqItem> row = rows.At(index);
    row->applyBtn->interactable = row->rejectBtn->interactable = false;
    // Hiding the row alone wouldn't last: any Refill before the answer sets its visibility anew,
    // and this list is what keeps it hidden.
    waiting.push_back(account);
    row->object->SetActive(false);
    const auto take = [this, account](const std::string&) {
        // Done for every result. An accepted or rejected request disappears through StoreUpdated,
        // so lifting the mark brings back only one that is still in shown.
        std::erase(waiting, account);
        Refill();
    };
    const Ref<PD_FriendReq> holder = PD_FriendReq::Instance();
    // The busy state goes to the button that was pressed, and the same callback serves both
    // outcomes.
    auto done = ScreenOf(*this)->Busy<std::string>(accepts ? row->applyBtn : row->rejectBtn, {this, take});
    accepts ? holder->ApplyFrdReq(account, done) : holder->RejectFrdReq(account, done);
}
