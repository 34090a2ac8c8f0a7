/*
 * Reads backend records from text lines and raw bytes, with good input and with input that must
 * throw FormatError. Binary records are written out again and must give the same bytes. The last
 * test copies backend records into the ones that the books keep.
 */
#include "backend/records/AccountRecords.h"
#include "backend/records/CharacterRecords.h"
#include "backend/records/Converters.h"
#include "backend/records/NewsRecords.h"
#include "support/AppTest.h"
#include "support/ScriptedPeer.h"

namespace {

using RecordsTest = AppTest;

TEST_F(RecordsTest, TextLinesComeInAnyOrderWithAnyLineEnd) {
    // The value starts after the first '=', so PName becomes a=b. The later Coin line wins: 9, not
    // 5.
    EXPECT_EQ(Net_PlayerData::Deserialize(Utf8("Coin=5\r\nPName=a=b\rPID=7\nCoin=9")),
              (Net_PlayerData{.PID = 7, .PName = "a=b", .Coin = 9}));
    EXPECT_TRUE(SkinInfo::Deserialize(Utf8("Selected=tRUE\n")).Selected);
    EXPECT_EQ(CharAdvInfo::Deserialize(Utf8("All_Talent=ABC\n")).All_Talent, Bytes{0});
    EXPECT_EQ(CharAdvInfo::Deserialize({}).All_Talent, Bytes(10));
}

TEST_F(RecordsTest, ABadLineStopsTheReadAndKeepsWhatCameBefore) {
    // In turn: an empty line, no separator, an unknown key, no value, one more than a signed
    // 16-bit number holds, and a digit where a truth word belongs.
    for (const char* line : {"\n", "CharID", "Nope=1", "CharID=", "CharID=32768", "Selected=1"}) {
        SkinInfo skin;
        EXPECT_THROW(SkinInfo::Deserialize(Utf8("PID=7\n") + Utf8(line), skin), FormatError) << line;
        EXPECT_EQ(skin.PID, 7);
    }
}

TEST_F(RecordsTest, MailsAndBulletinsAreWrittenAsTheyAreRead) {
    const Bytes bulletin = Hex("01000000 61 8096980000000000 09000000");
    EXPECT_EQ(Announcement::Deserialize(bulletin).Serialize(), bulletin);

    const Bytes bytes = Hex("05000000 07000000 01000000 61 00000000 8096980000000000 01000000 02000000 03000000");
    T_MailBox mail;
    mail.Deserialize(bytes);
    EXPECT_EQ(mail.Serialize(), bytes);
    EXPECT_EQ(mail.Atts.at(0).ToString(), "1 2 3");
}

TEST_F(RecordsTest, APlayersNameMayHoldAnyNumberOfSeparators) {
    // Four fields are taken from the front and two from the back. The name is all that remains
    // between them, outer underscores included.
    const PlayerSettlement player = PlayerSettlement::ParseGameRecord("R:1\n5:0_1_0_0__a:b_c__40_10").at(0);
    EXPECT_EQ(std::tuple(player.PlayerName, player.Coin, player.Score), std::tuple("_a:b_c_", 40, 10));
}

TEST_F(RecordsTest, APlayersPointsMustBeANumberInReason) {
    // 3.4e38 and -2e6 fit a float and are still refused; 1e39 does not even fit.
    for (const char* points : {"nan", "-nan", "inf", "-inf", "infinity", "3.4e38", "-2e6", "1e39"}) {
        EXPECT_THROW(PlayerSettlement::ParseGameRecord(std::string{"R:1\n5:0_1_0_"} + points + "_a_40_10"), FormatError)
            << points;
    }
    EXPECT_EQ(PlayerSettlement::ParseGameRecord("R:1\n5:0_1_0_-2.5_a_40_10").at(0).MVPPoint, -2.5f);
}

TEST_F(RecordsTest, BackendRecordsFillThoseOfTheBooks) {
    Season::UserDivisionInfo division;
    // The first two values change places: 1, 12 becomes 12, 1.
    SeasonHelper::PlayerBtLvInfoToUDI(division, {1, 12, 3, 4, 5, 6, 7});
    EXPECT_EQ(division, (Season::UserDivisionInfo{12, 1, 3, 4, 5, 6, 7}));

    Miner::UserMinerData lab;
    MinerDataExterion::CopyDataFromUDMI(lab, {4, {2026, 1, 1}, {2026, 1, 2}, 9});
    EXPECT_EQ(lab, (Miner::UserMinerData{4, {2026, 1, 1}, {2026, 1, 2}, 9}));
}

}  // namespace
