/*
 * Exercises the daily boxes, gold boxes, custom rooms, social panels and goods books by hand, and
 * shows the answers in the log or as overlay text. Where a component has Buttons, these pair
 * labels with handlers; a handler asks a player-data holder, a panel or the room to act, and
 * callbacks record what came of it. CustomRoomE also keeps its own member list beside the room's,
 * and its buttons pick members from that list by index. BuyBudgetE works without buttons here:
 * Init has to load its store before BuyTalent or BuyBudget can find anything.
 */
#include "devtools/testaids/DataHolderTests.h"

#include <fmt/format.h>

#include <functional>

#include "data/goods/GoodsKinds.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Controls.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/social/PD_PubRoomList.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/rooms/custom/Panel_RoomList.h"

DEFINE_COMPONENT(UserDailiBoxE, Btn_CreatUserData, Btn_CheckBox, Btn_AddBox, Btn_GotBoxReward, Btn_CleanInfo)
DEFINE_COMPONENT(FriendInfoE)
DEFINE_COMPONENT(RoomListE, Btn_OpenPubRoomPanel)
DEFINE_COMPONENT(UserGoldBoxE, GoldBoxInitTest, GoldBoxSettleTest)
DEFINE_COMPONENT(CustomRoomE, Btn_CreatRoom, Btn_PlayerJoin, Btn_BecameLm, Btn_BecameCK, Btn_Exit, Btn_Ready)

using namespace GoodsBook;

// Shrinks a day to a minute, so that a change of day can be tried without waiting for one. A
// record stamped 59 seconds ago still counts as today, one stamped 60 seconds ago does not, and
// the same limit holds for a stamp in the future.
bool UserDailiBoxE::isSameDay(const UserDailyBox& record) {
    const double seconds = (DateTime::Now() - record.dT).TotalSeconds();
    return seconds < 60 && seconds > -60;
}

void UserDailiBoxE::OnCreate() {
    // Both settings are made on the record class, not on this component, so they reach beyond this
    // one test object.
    UserDailyBox::SetSameDayHandler(&UserDailiBoxE::isSameDay);
    UserDailyBox::SetDailiBoxCount(5);
}

void UserDailiBoxE::Btn_CreatUserData() {
    // While the flag is set, a further click neither replaces the record nor adds to the text.
    if (isCreat) return;
    isCreat = true;
    userData.emplace();
    infoTest += "Creat: \r\n" + userData->ToString();
}

// Builds the callback shared by the load, add and open buttons. It keeps only the pointer in what,
// so the text must outlive the answer; the callers pass literals. An answer without a record also
// empties userData, and its line then ends after the result.
UserDailiBoxCallBack UserDailiBoxE::Show(const char* what) {
    return {this, [this, what](std::string, std::optional<UserDailyBox> record, std::string result) {
                userData = record;
                infoTest += fmt::format("{}: {} \r\n{}", what, result, record ? record->ToString() : "");
            }};
}

void UserDailiBoxE::Btn_CheckBox() {
    const auto holder = PlayerData::PD_UserDailyBox::Instance();
    if (!holder) return Log::Warning("There is no daily-box holder in the scene");
    holder->CheckDailiBoxData("", Show("Load"), false);
}

void UserDailiBoxE::Btn_AddBox() {
    const auto holder = PlayerData::PD_UserDailyBox::Instance();
    if (!holder) return Log::Warning("There is no daily-box holder in the scene");
    // The cast leaves room for 0 to 255 only, so addBox has to stay within that range.
    holder->AddDailiBox("", static_cast<uint8_t>(addBox), Show("Add"));
}

void UserDailiBoxE::Btn_GotBoxReward() {
    const auto holder = PlayerData::PD_UserDailyBox::Instance();
    if (!holder) return Log::Warning("There is no daily-box holder in the scene");
    holder->OpenDailiBox("", Show("Open"), false);
}

// Each handler captures this, so the entries must not be run after the component is gone.
std::vector<EngageSample::Entry> UserDailiBoxE::Buttons() {
    return {{"Creat user data", [this] { Btn_CreatUserData(); }},
            {"Check box", [this] { Btn_CheckBox(); }},
            {"Add box", [this] { Btn_AddBox(); }},
            {"Got box reward", [this] { Btn_GotBoxReward(); }},
            {"Clean info", [this] { Btn_CleanInfo(); }}};
}

void UserDailiBoxE::Draw() {
    EngageSample::Draw();
    Graphics::OverlayLabel({220, 8}, infoTest);
}

void RoomListE::Btn_OpenPubRoomPanel() {
    // Test mode is switched on before the panel opens, so that the panel already finds it set; it
    // is set even when there is no panel to open.
    PlayerData::PD_PubRoomList::Instance()->testMode = true;
    if (pubRoomPanel) pubRoomPanel->PanelOpen(true, true);
}

void FriendInfoE::OnFirstFrame() {
    if (!panelToggle) return;
    // The panel is looked at when the click comes, not here, so socialPanel may be assigned after
    // the first frame.
    panelToggle->onClick.Add(this, [this] {
        if (socialPanel) socialPanel->PanelOpen(true, true);
    });
}

// After the base's own start, asks for a gold box and separately shows an empty one in slot 0 of
// whichever gold-box panel the scene has. The second step does not use the answer to the first.
void UserGoldBoxE::OnFirstFrame() {
    EngageSample::OnFirstFrame();
    PlayerData::PD_UserGoldBox::Instance()->CreatGoldBox({this,
                                                          [](GoldBoxInfo box, int slot, std::string answer) {
                                                              // Any answer but "ok" ends here. With slot -1 no new
                                                              // box was made, yet the slot and the type are still
                                                              // logged, the type being 255 for empty.
                                                              if (answer != "ok") return Log::Info("生成错误");
                                                              if (slot == -1) Log::Info("没有生成新箱子");
                                                              Log::Info("{}箱子位置， -1为没有", slot);
                                                              Log::Info("{}箱子类型，空为255", box.boxType);
                                                          }},
                                                         false);
    if (const Ref<Panel_GoldBox> panel = Scene::Find<Panel_GoldBox>()) {
        panel->PresentNewBox(GoldBoxInfo{}, 0, {this, [] { Log::Info("Present New Box Done"); }});
    }
}

// Works on gbPanel, not on the panel that the first frame looks up in the scene, so it can warn
// even though that one was found.
void UserGoldBoxE::GoldBoxInitTest() {
    if (!gbPanel) return Log::Warning("There is no gold-box panel to start");
    gbPanel->Init({this, [](bool) { Log::Info("GoldBoxInitTest Done"); }});
}

void UserGoldBoxE::GoldBoxSettleTest() {
    if (!gbPanel) return Log::Warning("There is no gold-box panel to settle");
    gbPanel->GoldBoxSettle(true, {this, [](int type, int slot) {
                                      Log::Info("GoldBoxSettleTest Done: box type {} at slot {}", type, slot);
                                  }});
}

std::vector<EngageSample::Entry> UserGoldBoxE::Buttons() {
    return {{"Gold box init", [this] { GoldBoxInitTest(); }}, {"Gold box settle", [this] { GoldBoxSettleTest(); }}};
}

void CustomRoomE::OnCreate() {
    StartRoutine("RefreshInfo", RefreshInfo());
}

// Rebuilds the overlay text once a second, so a change can take that long to show. While there is
// no room the last text stays.
Routine CustomRoomE::RefreshInfo() {
    while (true) {
        // The wait comes before the test for a room, because the continue below would otherwise
        // loop without ever giving control back.
        co_await Seconds{1};
        if (!room) continue;
        std::string members;
        for (const auto& member : room->AllPlayers()) members += member->ToString() + "\r\n";
        infoText = fmt::format("room {} public {} members {}\r\n{}", room->roomID, room->IsPublic(),
                               room->AllPlayers().size(), members);
    }
}

void CustomRoomE::UseRoom(std::shared_ptr<CustomRoom> made) {
    room = std::move(made);
    if (!room) return;
    // This is a copy of the list, so later joins have to be added to it by hand, as Btn_PlayerJoin
    // does.
    memList = room->AllPlayers();
    // The server's word that a member left is what takes it off the test's list.
    room->onPlayerExitEvent.Add(this, [this](CustomRoom::RoomMember& gone) {
        // Members are matched by address, which works because both lists share the same member
        // objects. A member that is not in the list leaves the slider alone.
        const auto found = std::ranges::find_if(memList, [&](const auto& member) { return member.get() == &gone; });
        if (found == memList.end()) return;
        memList.erase(found);
        --sliderMax;
    });
}

// Both ways end in UseRoom. With no sender for join requests, the request is made without a
// callback and answered at once by the direct call to OnJoinRoomRes; otherwise UseRoom waits for
// the server's "ok".
void CustomRoomE::Btn_CreatRoom() {
    if (!CustomRoom::Requests().joinRoom) {
        Log::Info("No match server: the room is made here");
        CustomRoom::JoinRoomReq({}, CustomRoom::NewRoom());
        return UseRoom(CustomRoom::OnJoinRoomRes(0, {}));
    }
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // before use.
    const Ref<CustomRoomE> self{this};
    CustomRoom::JoinRoomReq(
        [self](const std::string& result, const CustomRoomInvitedInfo&) {
            if (self && result == "ok") self->UseRoom(CustomRoom::Current());
        },
        CustomRoom::NewRoom());
}

void CustomRoomE::Btn_PlayerJoin() {
    if (!room) return Log::Warning("Make the room first");
    ++sliderMax;
    const int32_t id = allocID++;
    // Read before the new member is added: the first one into an empty list becomes host and gets
    // 0 as its last argument, later ones get 1.
    const bool host = memList.empty();
    auto member = std::make_shared<CustomRoom::RoomMember>("mem_" + std::to_string(id), id, host, host ? 0 : 1);
    // The member goes into both lists as one shared object, which is what lets the exit handler
    // find it again.
    memList.push_back(member);
    room->OnPlayerJoin(member);
}

// Returns null, after a warning, when there is no room or the index lies outside the list. The
// index can be left past the end when a member leaves, so callers must test the result.
CustomRoom::Member CustomRoomE::Selected() const {
    if (!room || contorlMember < 0 || contorlMember >= static_cast<int32_t>(memList.size())) {
        Log::Warning("The slider picks no member");
        return nullptr;
    }
    return memList[contorlMember];
}

void CustomRoomE::Btn_BecameLm() {
    const CustomRoom::Member member = Selected();
    if (!member) return;
    room->SetTeamFlag(0, member);
    // Applied here whatever the server says.
    room->OnPlayerChangedTeam(member->memID, 0);
}

// Only sends the request; unlike Btn_BecameLm it does not apply the change to the room itself.
void CustomRoomE::Btn_BecameCK() {
    if (const CustomRoom::Member member = Selected()) room->SetTeamFlag(1, member);
}

void CustomRoomE::Btn_Exit() {
    if (const CustomRoom::Member member = Selected()) room->ExitRoom(member);
}

void CustomRoomE::Btn_Ready() {
    // Sends the opposite of the member's present state, so repeated clicks switch it back and
    // forth once the room has taken over each change.
    if (const CustomRoom::Member member = Selected()) room->SetReady(!member->IsReady(), member);
}

std::vector<EngageSample::Entry> CustomRoomE::Buttons() {
    return {{"Creat room", [this] { Btn_CreatRoom(); }},
            {"Player join", [this] { Btn_PlayerJoin(); }},
            {"Became hunter", [this] { Btn_BecameLm(); }},
            {"Became chicken", [this] { Btn_BecameCK(); }},
            {"Ready", [this] { Btn_Ready(); }},
            {"Exit", [this] { Btn_Exit(); }},
            {"Next member", [this] { contorlMember = sliderMax < 0 ? 0 : (contorlMember + 1) % (sliderMax + 1); }}};
}

void CustomRoomE::Draw() {
    EngageSample::Draw();
    Graphics::OverlayLabel({220, 8}, fmt::format("member {} of {}\n{}", contorlMember, sliderMax + 1, infoText));
}

// Loads the main book first, since the other books are added to the store it creates. A
// ContentError in one of the books read through load costs only that book; the main and skin books
// are loaded outside that guard.
void BuyBudgetE::Init() {
    budgetStore = BudgetStoreMgr::LoadFormXML(filePath, BudgetStoreClass::def);
    const auto load = [this](std::string_view book, void (BudgetStoreMgr::*loader)(const XmlNode&)) {
        if (book == filePath) return;  // Its ids are in the store already.
        try {
            (*budgetStore.*loader)(XmlNode::Load(book));
        } catch (const ContentError& error) {
            Log::Warning("The goods book {} is left out: {}", book, error.what());
        }
    };
    load("GoodsBook_ItemUp", &BudgetStoreMgr::LoadItemUpGoods);
    load("goodsbook_charup", &BudgetStoreMgr::LoadCharUpGoods);
    load("GoodsBook_SumSkill", &BudgetStoreMgr::LoadSumSkillGoods);
    skinGoodsBook = &GoodsBookSkin::Instance();
    skinGoodsBook->LoadFormXML();
    load("goodsbook_talent", &BudgetStoreMgr::LoadTalentStoreGoods);
}

// Only looks up the level that the talent budget grants; nothing is dealt. An unknown id, which
// the store reports by throwing, and a store not yet loaded both give none.
std::optional<int32_t> BuyBudgetE::BuyTalent(int32_t bID) const {
    if (!budgetStore) return std::nullopt;
    try {
        return budgetStore->GetTalentBudget(bID).talentLv();
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

namespace {

// Deals one income of a budget against a stand-in purse of 100 of each, and prints what it comes to.
void PrintDeal(GoodsBook::BudgetStoreMgr& store, const GoodsPtr& good, const std::function<void(std::string)>& print) {
    const std::string& label = good->label;
    if (const auto* level = good->As<GoodsCharLvUp>(); level && label == GoodsInfo::Goods_CharLvUp) {
        GoodsCharLvUp::DealInfo deal;
        deal.charID = level->charID;
        // The item id is derived from the character's: character 3 gives item 103.
        deal.itemID = level->charID + 100;
        deal.castPeace = level->castPeace;
        deal.castCoin = level->castCoin;
        deal.source = level->source;
        deal.newCharLv = level->value;
        deal.charLv = 0;
        deal.peace = deal.ruby = deal.coin = 100;
        if (store.GoodsCharDeal(deal) != BudgetStoreMgr::RET_OK) return;
        print("新等级" + std::to_string(deal.newCharLv));
        print("研究币" + std::to_string(deal.ruby));
        print("碎片" + std::to_string(deal.peace));
        print("金币" + std::to_string(deal.coin));
    } else if (const auto* item = good->As<GoodsItemUp>(); item && label == GoodsInfo::Goods_Item) {
        GoodsItemUp::DealInfo deal;
        deal.itemID = item->itemID;
        deal.castCoin = item->castCoin;
        deal.castPeace = item->castPeace;
        deal.newItemLv = item->value;
        deal.coin = deal.peace = 100;
        if (store.GoodsItemDeal(deal) != BudgetStoreMgr::RET_OK) return;
        print("新等级" + std::to_string(deal.newItemLv));
        print("金币" + std::to_string(deal.coin));
        print("碎片" + std::to_string(deal.peace));
    } else if (const auto* pieces = good->As<GoodsItemPeace>(); pieces && label == GoodsInfo::Goods_ItemPeace) {
        GoodsItemPeace::DealInfo deal;
        deal.itemID = pieces->itemID;
        deal.gotPeace = pieces->value;
        deal.peace = deal.ruby = 100;
        if (store.GoodsItemPeaceDeal(deal) != BudgetStoreMgr::RET_OK) return;
        print(fmt::format("peace：{0}  gold:{1}", deal.peace, deal.ruby));
    } else if (const auto* charPieces = good->As<GoodsCharPeace>(); charPieces && label == GoodsInfo::Goods_CharPeace) {
        GoodsCharPeace::DealInfo deal;
        deal.charID = charPieces->charID;
        deal.itemID = charPieces->itemID();
        deal.gotPeace = charPieces->value;
        // -1 serves as the mark for no level, so the level line below is printed only when the
        // deal has put another value here.
        deal.charLv = -1;
        if (store.GoodsCharPeaceDeal(deal) != BudgetStoreMgr::RET_OK) return;
        if (deal.charLv != -1) print("新角色等级" + std::to_string(deal.charLv));
        print("研究币" + std::to_string(deal.ruby));
        print("角色碎片" + std::to_string(deal.peace));
    } else if (const auto* skill = good->As<GoodsSumSkill>(); skill && label == GoodsInfo::Goods_SumSkill) {
        GoodsSumSkill::DealInfo deal;
        deal.skillID = skill->skillID();
        deal.castCoin = skill->castCoin;
        deal.castRuby = skill->castRuby;
        deal.coin = deal.ruby = 100;
        if (store.GoodsSumSkillDeal(deal) != BudgetStoreMgr::RET_OK) return;
        print("金币" + std::to_string(deal.coin));
        print("研究币" + std::to_string(deal.ruby));
        print("召唤师技能数据:" + std::to_string(deal.skillID));
    } else if (label == GoodsInfo::Goods_CashToken) {
        print(fmt::format("现金代币增量:{0}", good->value));
    }
}

}  // namespace

// Returns the printed lines in the order of the budget's incomes, each also written to the log. A
// missing store and an unknown id both give a warning and an empty list. One income can add
// several lines or none, so the number of lines does not tell how many incomes there were.
std::vector<std::string> BuyBudgetE::BuyBudget(int32_t id) const {
    std::vector<std::string> lines;
    const auto print = [&](std::string line) {
        // Logged first, because the next line moves the text away.
        Log::Info("{}", line);
        lines.push_back(std::move(line));
    };
    const BudgetPtr budget = budgetStore ? budgetStore->FindBudget(id) : nullptr;
    if (!budget) {
        Log::Warning("There is no budget {}", id);
        return lines;
    }
    for (const GoodsPtr& good : budget->incomes) PrintDeal(*budgetStore, good, print);
    return lines;
}
