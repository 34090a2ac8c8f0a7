#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/goods/BudgetStoreMgr.h"
#include "data/records/UserDailyBox.h"
#include "devtools/samples/EngageSamples.h"
#include "net/match/rooms/CustomRoom.h"

// Test behaviours that drive the player-data holders by hand from a test scene's buttons.

// The daily boxes on a one-minute day: a record older than 60 s counts as another day's, so that the boxes roll over
// while a developer watches. The rule stays changed for the rest of the app, as the holder's own is shared.
class UserDailiBoxE : public EngageSample {
public:
    std::optional<UserDailyBox> userData;
    std::string infoTest;  // The running result log.
    bool isCreat = false;
    int32_t addBox = 1;  // The kind of box that Btn_AddBox adds.

    static bool isSameDay(const UserDailyBox& record);

    void Btn_CreatUserData();
    void Btn_CheckBox();
    void Btn_AddBox();
    void Btn_GotBoxReward();
    void Btn_CleanInfo() { infoTest.clear(); }
    std::vector<Entry> Buttons() override;

    COMPONENT(UserDailiBoxE, EngageSample, addBox)

protected:
    void OnCreate() override;
    void Draw() override;

private:
    UserDailiBoxCallBack Show(const char* what);
};

class Panel_GoldBox;
class Panel_Social;
class Button;

// A button that opens the friends panel.
class FriendInfoE : public Component {
public:
    Ref<Panel_Social> socialPanel;
    Ref<Button> panelToggle;

    COMPONENT(FriendInfoE, Component, socialPanel, panelToggle)

protected:
    void OnFirstFrame() override;
};

// The gold boxes by hand: a box is made for a lost match at the start, and the panel is started and settled.
class UserGoldBoxE : public EngageSample {
public:
    Ref<Panel_GoldBox> gbPanel;

    void GoldBoxInitTest();
    void GoldBoxSettleTest();
    std::vector<Entry> Buttons() override;

    COMPONENT(UserGoldBoxE, EngageSample, gbPanel)

protected:
    void OnFirstFrame() override;
};

// A custom room with simulated members: the test joins members one by one and acts for the one that its slider
// picks. Without a match server the room is made here, so that the room's own rules can be watched.
class CustomRoomE : public EngageSample {
public:
    std::shared_ptr<CustomRoom> room;
    int32_t contorlMember = 0;  // Index into memList of the member the buttons act for.
    int32_t allocID = 0;        // The next simulated member id.
    int32_t sliderMax = -1;     // The slider's greatest value.
    std::string infoText;
    std::vector<CustomRoom::Member> memList;

    void Btn_CreatRoom();
    void Btn_PlayerJoin();
    void Btn_BecameLm();
    void Btn_BecameCK();
    void Btn_Exit();
    void Btn_Ready();
    void SetSlider(float value) { contorlMember = static_cast<int32_t>(value); }
    std::vector<Entry> Buttons() override;

    COMPONENT(CustomRoomE, EngageSample)

protected:
    void OnCreate() override;
    void Draw() override;

private:
    void UseRoom(std::shared_ptr<CustomRoom> made);
    CustomRoom::Member Selected() const;  // None, with a warning, when the slider picks nobody.
    Routine RefreshInfo();
};

// Runs the incomes of one budget through the store's deal rules with fixed starting balances, and logs what each
// deal gave. Nothing is charged and nothing is kept.
class BuyBudgetE {
public:
    std::string filePath;  // The budget book.
    std::shared_ptr<GoodsBook::BudgetStoreMgr> budgetStore;

    // Loads the book (a missing one gives an empty store), the game's upgrade, skill and talent books, and the skins.
    void Init();
    // The lines it logged, in order. An unknown budget id gives none.
    std::vector<std::string> BuyBudget(int32_t id) const;
};
