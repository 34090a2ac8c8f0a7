/*
 * Drives the gold chest row and the daily box list through the same byte requests their callers
 * send, and checks the answers "ok", "faild", "poor" and "full". The gold chest tests fill the row
 * with kinds, move the clock and then begin, speed up or open a chest by its slot index. An opened
 * chest frees its slot, and the spare in the fifth slot can move in. The daily list passes through
 * adding, opening and the change of day, where its reset needs both a new day and a list with no
 * unopened box.
 */
#include "data/records/UserDailyBox.h"
#include "data/records/UserGoldBox.h"
#include "support/AppTest.h"

namespace {

class UserGoldBoxTest : public AppTest {
protected:
    // Midnight as the start makes end times easy to read: a chest of kind 0 begun now ends at
    // 01:59:59.
    UserGoldBoxTest() { Clock::SetDate({2026, 1, 1}); }

    // Starts from a fresh row, so slots beyond the given kinds are empty. 255 marks an empty slot
    // explicitly, and kinds must not be longer than allBox.
    void Fill(const Bytes& kinds) {
        chests = {};
        for (size_t index = 0; index < kinds.size(); ++index) chests.allBox[index].boxType = kinds[index];
    }

    UserGoldBox chests;
    // Filled by BeginUnlock and TruboBox with the slot they changed.
    std::optional<GoldBoxInfo> slot;
};

TEST_F(UserGoldBoxTest, TheGuideChestsComeFirstAndAFullRowTakesNoMore) {
    uint8_t kind = 0;
    int32_t index = 0;
    for (int expected = 0; expected < 4; ++expected) {
        chests.CreatBox_Fix(Bytes{1}, kind, index);
        EXPECT_EQ(index, expected);
        EXPECT_EQ(chests.allBox[index].boxType, kind);
        // The first two chests are the guide kinds 5 and 6. After them the kind is rolled from 0
        // to 4.
        EXPECT_TRUE(expected < 2 ? kind == 5 + expected : kind <= 4);
    }
    // With four chests in the row nothing is created: kind and index come back as 255 and -1, the
    // total stays 4, and the spare slot is not used as a way out.
    chests.CreatBox_Fix({}, kind, index);
    EXPECT_EQ(std::tuple(kind, index, chests.gotBoxSum), std::tuple(255, -1, 4));
    EXPECT_TRUE(chests.allBox[4].IsEmpty());

    // The flag selects the table of chances. With it a roll of 27 is the last for kind 0, without
    // it 34 still is.
    EXPECT_EQ(UserGoldBox::BoxTypeOfRoll(true, 27), 0);
    EXPECT_EQ(UserGoldBox::BoxTypeOfRoll(true, 28), 1);
    EXPECT_EQ(UserGoldBox::BoxTypeOfRoll(false, 34), 0);
    EXPECT_EQ(UserGoldBox::BoxTypeOfRoll(false, 99), 4);
}

TEST_F(UserGoldBoxTest, OneChestUnlocksAtATimeUnlessAnAdStartsAnother) {
    Fill({0, 1, 2});
    // An empty slot, the empty spare slot and a request without an index are refused alike.
    for (const Bytes& noChest : {Bytes{3}, Bytes{4}, Bytes{}}) {
        EXPECT_EQ(chests.BeginUnlock(noChest, slot), "faild");
        EXPECT_EQ(chests.TruboBox(noChest, slot), "faild");
    }
    EXPECT_EQ(chests.BeginUnlock(Bytes{0}, slot), "ok");
    EXPECT_EQ(slot->unlockDT, DateTime(2026, 1, 1, 1, 59, 59));
    EXPECT_EQ(chests.BeginUnlock(Bytes{1}, slot), "faild");

    // An ad may start slot 1 while slot 0 is running. Kind 1 needs 3:59:59, and the ad's two hours
    // leave 1:59:59. A second ad for the same chest is refused and must not shorten the time
    // again.
    EXPECT_EQ(chests.TruboBox(Bytes{1}, slot), "ok");
    EXPECT_EQ(chests.TruboBox(Bytes{1}, slot), "faild");
    EXPECT_EQ(slot->unlockDT, DateTime(2026, 1, 1, 1, 59, 59));

    // Both unlocks ended one second ago. Although neither chest has been opened, they no longer
    // block the third.
    Clock::Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(chests.BeginUnlock(Bytes{2}, slot), "ok");
}

TEST_F(UserGoldBoxTest, AChestOpensTenSecondsEarlyAndTheSpareMovesIn) {
    Fill({1, 255, 255, 255, 3});
    chests.BeginUnlock(Bytes{0}, slot);
    // Kind 1 takes 14399 seconds. Eleven are left here, one more than the grace period allows. The
    // next second brings it to ten, which is enough.
    Clock::Advance(TimeSpan::FromSeconds(14399 - 11));
    EXPECT_EQ(chests.OpenBoxByDT(Bytes{0, 1}).error, "faild");

    Clock::Advance(TimeSpan::FromSeconds(1));
    const OpenBoxInfo opened = chests.OpenBoxByDT(Bytes{0, 1});
    EXPECT_EQ(std::tuple(opened.error, opened.openBoxType, opened.skinBoxType), std::tuple("ok", 1, 2));
    // The returned slot already holds the spare chest of kind 3 that moved in, not the chest that
    // was opened.
    EXPECT_EQ(opened.boxInfo->boxType, 3);
    EXPECT_TRUE(chests.allBox[4].IsEmpty());
}

TEST_F(UserGoldBoxTest, TokensOpenEarlyAtThePriceShownWhileItIsNearTheRealOne) {
    // The type of this pointer is also the type of the table's first column, so the methods listed
    // there must share one signature.
    const auto ad = &UserGoldBox::OpenBoxByADToken;
    const auto cash = &UserGoldBox::OpenBoxByCashToken;
    // For kind 4 an ad quote of 4 is charged as it stands, while 3 is too far off and costs 5.
    // Cash quotes of 0 and 20 are accepted, but 23 and -3 are replaced by 5. OpenBoxByToken goes
    // by time instead: 119 minutes at 17 each.
    const struct {
        decltype(ad) open;
        uint8_t kind;
        int quoted, balance, cost;
        const char* result;
    } cases[] = {
        {ad, 4, 4, 9, 4, "ok"},      {ad, 4, 3, 5, 5, "ok"},
        {ad, 4, 5, 4, 0, "poor"},    {ad, 6, 2, 0, 0, "ok"},
        {ad, 255, 0, 9, 0, "faild"}, {cash, 5, 1, 0, 0, "ok"},
        {cash, 6, 2, 2, 2, "ok"},    {cash, 4, 0, 0, 0, "ok"},
        {cash, 4, 23, 9, 5, "ok"},   {cash, 4, -3, 9, 5, "ok"},
        {cash, 4, 20, 9, 0, "poor"}, {&UserGoldBox::OpenBoxByToken, 0, 0, 9999, 119 * 17, "ok"},
    };
    for (const auto& entry : cases) {
        // The rows have no names, so a failure is traced by the row's index.
        SCOPED_TRACE(&entry - cases);
        Fill({entry.kind});
        const OpenBoxInfo opened = (chests.*entry.open)(Bytes{0, 0}, entry.quoted, entry.balance);
        EXPECT_EQ(opened.error, entry.result);
        EXPECT_EQ(opened.token, entry.cost);
        // The slot is emptied on success alone. A refused request leaves the chest in place and
        // reports a cost of 0.
        EXPECT_EQ(chests.allBox[0].boxType, opened.error == "ok" ? 255 : entry.kind);
    }
}

TEST_F(UserGoldBoxTest, BothFormsReadBackAndRefuseDamage) {
    const Bytes bytes = FromHex("04 02 09000000 FF 02 0000 03 0200 8096980000000000 FF");
    const std::string slots =
        "\r\n255,0,2099-09-09 00:00:00\r\n2,0,2099-09-09 00:00:00\r\n3,2,0001-01-01 00:00:01"
        "\r\n255,0,2099-09-09 00:00:00\r\n255,0,2099-09-09 00:00:00";
    chests = UserGoldBox::Deserialize(bytes);
    EXPECT_EQ(UserGoldBox::GetBytes(chests), bytes);
    EXPECT_EQ(UserGoldBox::Serialize(chests), "9,4,2" + slots);
    // The text form is not an exact mirror: a third figure of 2 is written back as 1. Blank lines
    // around the text are ignored.
    EXPECT_EQ(UserGoldBox::Serialize(UserGoldBox::Deserialize("\n9,4,2" + slots + "\r\n \n")), "9,4,1" + slots);

    // The data is 22 bytes long, so this cuts off just the last one.
    EXPECT_THROW(UserGoldBox::Deserialize(ByteView{bytes}.first(21)), FormatError);
    EXPECT_THROW(UserGoldBox::Deserialize(FromHex("01 01 00000000 07 0000")), FormatError);
    for (const std::string& text : {std::string{}, "9,5,1" + slots, "9,4" + slots, "x,4,1" + slots}) {
        EXPECT_THROW(UserGoldBox::Deserialize(text), FormatError) << text;
    }
}

using UserDailyBoxTest = AppTest;

TEST_F(UserDailyBoxTest, TheListStartsAgainOnANewDayOnceEveryBoxIsOpen) {
    Clock::SetDate({2026, 1, 1, 23});
    UserDailyBox boxes;
    for (uint8_t kind = 0; kind < 5; ++kind) EXPECT_EQ(boxes.AddBox(Bytes{kind}), "ok");
    EXPECT_EQ(boxes.UpdateDailiBox(Bytes{UserDailyBox::event_add, 9}), "full");
    // One box stays unopened on purpose, because it has to hold back the reset on the next day.
    for (int opened = 0; opened < 4; ++opened) EXPECT_EQ(boxes.OpenBox(), "ok");

    // From 23:00 this crosses midnight. Check still keeps the list, since the fifth box is
    // waiting.
    Clock::Advance(TimeSpan::FromHours(2));
    boxes.Check();
    EXPECT_EQ(boxes.mDailiBoxs, (Bytes{0, 1, 2, 3, 4}));
    EXPECT_EQ(boxes.OpenBox(), "ok");
    EXPECT_EQ(boxes.OpenBox(), "full");

    // The handler replaces the date comparison. While it claims the day is the same, a fully
    // opened list stays.
    UserDailyBox::SetSameDayHandler([](const UserDailyBox&) { return true; });
    boxes.Check();
    EXPECT_EQ(boxes.mDailiOpend, 5);

    // An empty handler brings the date comparison back, so the same call now clears the list. The
    // two totals outlive the reset.
    UserDailyBox::SetSameDayHandler({});
    boxes.Check();
    EXPECT_EQ(std::tuple(boxes.mDailiBoxs.size(), boxes.mDailiOpend, boxes.dT.Day()), std::tuple(0u, 0, 2));
    EXPECT_EQ(std::tuple(boxes.gotBoxSum, boxes.openBoxSum), std::tuple(5, 5));
}

}  // namespace
