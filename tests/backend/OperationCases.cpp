/*
 * Lists the backend operations as data, so that one test can run through them all. A case holds
 * the call, the type and exact bytes of the request it must send, an answer to feed back, and the
 * text that the Transcript must then show, with another text for when no answer comes. Six
 * functions each build a family of cases, and OperationCases joins them once into a shared list.
 * The expected strings double as a description of the wire format: numbers are little-endian, and
 * many answers carry spare bytes at the end to show how the reader treats them.
 */
#include "OperationCases.h"

#include "support/ScriptedPeer.h"

// The name of a case and the call that it makes.
#define CALL(Operation, ...) #Operation, [](DBClient & db, Transcript & done) { db.Operation(__VA_ARGS__); }

namespace {

// These two names stand for the last field of a case, so that a row does not end in a bare true or
// false.
constexpr bool Late = true;
constexpr bool InTimeOnly = false;

const Bytes one = Hex("01");
const Bytes ok = Utf8("ok");
// These eight bytes are 10,000,000 and the next constant is 20,000,000. The rows expect them as
// "1s" and "2s", so the unit is 100 nanoseconds.
const Bytes second1 = Hex("80 96 98 00 00 00 00 00");
const Bytes second2 = Hex("00 2D 31 01 00 00 00 00");
// Two 16-bit numbers and one of 32 bits, which a transcript shows as {3,4,5}. The entry is eight
// bytes long, so a list of them needs no count.
const Bytes reward = Hex("0300 0400 05000000");
// The transcript does not keep the order of the bytes: the last number, 0C or 12, is shown second,
// as in {1,12,3,4,5,6,7}.
const Bytes rank = Hex("01 0300 0400 0500 06000000 07000000 0C000000");
// One byte, two times and a 32-bit number, shown as {4,1s,2s,9}.
const Bytes lab = Hex("04") + second1 + second2 + Hex("09000000");

// The name contains an equals sign, so a reader must split each line at the first one only. The
// object lives at namespace scope because the lambdas that CALL makes capture nothing and could
// not reach a local variable.
const Net_PlayerData player{.PID = 7, .Account = "dj1", .PName = "ab=c", .CurrentLScore = -2};
// Each field is written, also those that are zero. The same text serves as a request for
// ChangeName and UploadScore and as the answer to GetPlayerData, so both directions must agree on
// it.
const Bytes playerText = Utf8(
    "PID=7\nAccount=dj1\nPName=ab=c\nCurrentCScore=0\nCurrentLScore=-2\nCScore=0\nLScore=0\nCoin=0\nRuby=0\n"
    "AdCoin=0\nCash=0\nTutorialProgress=0\nGender=0\nPortrait=0\n");
const SkinInfo skin{.PID = 1, .CharID = 2, .SkinType = 3, .SkinIndex = 4, .Selected = true};
const Bytes skinText = Utf8("PID=1\nCharID=2\nSkinType=3\nSkinIndex=4\nSelected=True\n");
// The talent is 2 to the power of 32, which is lost if anything on the way holds only 32 bits. The
// byte list is written as two capital hex digits a byte: 0, 171 and 16 become 00AB10.
const CharAdvInfo progress{.PId = 1, .CharID = -1, .Talent = 4294967296, .All_Talent = {0, 171, 16}};
const Bytes progressText = Utf8("PId=1\nCharID=-1\nExp=0\nSkillID=0\nTalent=4294967296\nAll_Talent=00AB10\n");

// An operation that is answered with a text.
OperationCase Text(std::string name, std::function<void(DBClient&, Transcript&)> ask, int requestType, Bytes request,
                   int answerType, bool late = InTimeOnly, std::string onSilence = "timeout") {
    // The answer mixes a three-byte character with plain letters, so a reader that does not treat
    // it as UTF-8 would not give back the same text.
    return {name, ask, requestType, request, answerType, Utf8("好 ok"), "好 ok", onSilence, late};
}

// CALL yields two arguments, the name and the lambda, which fill the first two parameters of Text.
// Commas inside a braced argument are harmless, because the macro takes them all as variadic
// arguments and puts them back as they were.
std::vector<OperationCase> TextCases() {
    // The width of a number depends on the operation: 1001 goes out as four bytes, E9030000, but
    // 300 in AddPlayerExp as two, 2C01. WechatSignUp puts a length before each string, counted in
    // bytes, so one Chinese character has length 3 and an empty string is a single 00.
    // FriendRequestByName has a request type of its own but shares answer type 49 with
    // FriendRequest.
    return {
        Text(CALL(SignUp, {.Account = "a", .Password = "p"}, done), 2,
             Utf8("Account=a\nPassword=p\nEmail=\nDeviceId=\nCellphoneNum=\nIsRe=False\nCheckReg=True\n"), 3),
        Text(CALL(ChangeName, player, done), 6, playerText, 7),
        Text(CALL(CheckVersionMatch, done), 10, Hex("14000000"), 11),
        Text(CALL(GetRanking, 1, done), 14, one, 15),
        Text(CALL(CheckActivated, "dj1", done), 20, Utf8("dj1"), 21),
        Text(CALL(AddSkin, skin, done), 24, skinText, 25),
        Text(CALL(SelectSkin, skin, done), 26, skinText, 27),
        Text(CALL(MyFriendRequestList, 1, 2, done), 44, Hex("01000000 02000000"), 45, Late),
        Text(CALL(SearchPlayer, "hen", done), 46, Utf8("hen"), 47),
        Text(CALL(FriendRequest, 5, done), 48, Hex("05000000"), 49),
        Text(CALL(DeleteFri, 5, done), 50, Hex("05000000"), 51),
        Text(CALL(AcceptFriReq, 5, done), 52, Hex("05000000"), 53),
        Text(CALL(FriendList, 0, 50, done), 54, Hex("00000000 32000000"), 55),
        Text(CALL(AddDailyBox, {3}, done), 60, Hex("03"), 61),
        Text(CALL(OpenDailyBox, {1}, done), 62, one, 63),
        Text(CALL(UpdateTutorialProgress, 3, done), 76, Hex("03000000"), 77, Late),
        Text(CALL(LoadItemList, done), 80, one, 81),
        Text(CALL(RecommandFirends, done), 84, one, 85),
        Text(CALL(UpdateCharAdvData, progress, done), 94, progressText, 95),
        Text(CALL(InAppPurchase, 1001, done), 98, Hex("E9030000"), 99),
        Text(CALL(ReadSysConfig, done), 100, one, 101),
        Text(CALL(ChangedCharSkin, 1, 5, 32767, done), 104, Hex("0100 0500 FF7F"), 105),
        Text(CALL(UpdatePortrait, 6, done), 114, Hex("06000000"), 115),
        Text(CALL(UpdateGender, 2, done), 116, Hex("02"), 117),
        Text(CALL(WechatSignUp, "a", "鸡", "", true, done), 120, Hex("01 61 03 E9B8A1 00 01"), 121),
        Text(CALL(FriendRequestByName, "hen", done), 122, Utf8("hen"), 49),
        Text(CALL(ReadEmaillist, done), 125, Hex("00"), 126, Late),
        Text(CALL(GetLoginAwardConfig, "FFDcfg,2", done), 132, Utf8("FFDcfg,2"), 133, Late),
        Text(CALL(GetMySkillList, done), 145, {}, 146, Late, "none"),
        Text(CALL(SelectSkill, 1, 2, done), 147, Hex("01000000 02000000"), 148, Late),
        Text(CALL(AddPlayerExp, {300, -1}, done), 149, Hex("2C01 FFFF"), 150, Late),
        Text(CALL(GetPlayerLvUpAward, {4}, done), 151, Hex("0400"), 152, Late),
        Text(CALL(CollectDailyQuestReward, {3, 10}, done), 159, Hex("0300 0A000000"), 160, Late),
        Text(CALL(FriBattleLv, {1, 2}, done), 184, Hex("01000000 02000000"), 185, Late, "none"),
        Text(CALL(SeasonBattleRecord, done), 186, one, 187, Late, "none"),
        Text(CALL(LoadSeaconConfig, 12, done), 198, Hex("0C000000"), 199, Late),
    };
}

std::vector<OperationCase> AccountCases() {
    // 300 does not fit in one byte, so a reader that took only the first would report 44.
    const Bytes n300 = Hex("2C010000");
    // What a caller hears on silence differs: -1 for balances such as AddCoin, 0 for counts such
    // as GetFriCount, 255 for CheckAccountExist. UpdateItem sends the item and the quantity but
    // not the PID. CheckFriOL drops the two bytes left over after its last whole number. The
    // purchase record has one request type and two answers, 168 with the rewards and 169 with a
    // refusal.
    return {
        {CALL(UploadScore, player, done), 12, playerText, 13, Utf8("CScore=5\nLScore=6\n"),
         "{0,,,0,0,5,6,0,0,0,0,0,0,0}|ok", "none|timeout", InTimeOnly},
        {CALL(GetPlayerData, "dj1", done), 16, Utf8("dj1"), 17, playerText, "{7,dj1,ab=c,0,-2,0,0,0,0,0,0,0,0,0}",
         "none", InTimeOnly},
        {CALL(AddCoin, -50, done), 30, Hex("CEFFFFFF"), 31, n300, "300", "-1", InTimeOnly},
        {CALL(MyFriendRequestCount, done), 42, one, 43, n300, "300", "0", InTimeOnly},
        {CALL(GetFriCount, done), 56, one, 57, n300, "300", "0", InTimeOnly},
        {CALL(UpdateItem, {.PID = 9, .ItemId = 2, .Qty = 10}, done), 78, Hex("02000000 0A000000"), 79, n300, "300",
         "-1", InTimeOnly},
        {CALL(LoadItem, 2, done), 82, Hex("02000000"), 83, n300, "300", "0", InTimeOnly},
        {CALL(AddRuby, 2, done), 86, Hex("02000000"), 87, n300, "300", "-1", InTimeOnly},
        {CALL(GetRuby, done), 88, one, 89, n300, "300", "-1", InTimeOnly},
        {CALL(CheckFriOL, done), 90, one, 91, Hex("01000000 02000000 FFFF"), "[1,2]", "[]", InTimeOnly},
        {CALL(CheckAccountExist, "a", done), 118, Utf8("a"), 119, one, "1", "255", InTimeOnly},
        {CALL(GetCurrency, 3, done), 165, Hex("03"), 166, n300, "300", {}, Late},
        {CALL(RetureInAppPurchaseRecord, "u", done, 3), 167, Utf8("u"), 168, reward, "[{3,4,5}]|ok", {}, Late},
        {CALL(RetureInAppPurchaseRecord, "u", done), 167, Utf8("u"), 169, Utf8("no"), "none|no", {}, Late},
        {CALL(GetTutorialProgress, done), 174, one, 175, n300, "300", "-1", Late},
    };
}

std::vector<OperationCase> NewsCases() {
    // A count of 2, then for each page the length of its text, the text, a time and a picture
    // number. The second page has an empty text and the picture number -1.
    const Bytes bulletins =
        Hex("02000000 03000000 616263") + second1 + Hex("09000000 00000000") + second2 + Hex("FFFFFFFF");
    // There is no count here, only a length before each entry. 18 hex is 24, the ten bytes of the
    // first line and the fourteen of the second; the zero length still yields an entry, an empty
    // one.
    const Bytes streams = Hex("18000000") + Utf8("Address=a\nDescription=d\n") + Hex("00000000");
    // Two numbers, two texts with their lengths, a time, then attachments of twelve bytes each.
    // The six bytes at the end are too few for another attachment and are dropped.
    const Bytes mail =
        Hex("05000000 07000000 02000000 6869 01000000 21") + second1 + Hex("01000000 02000000 03000000 FFFFFFFFFFFF");
    // One request may be answered by several types, and each gets a row: ReadMailBody hears 128
    // with the mail, 129 with a refusal and 130 with a bare text. In ReadFirstPage a leading
    // FFFFFFFF means that no picture follows, and the result keeps the number that was asked for.
    return {
        {CALL(ReadAnn, done), 18, one, 19, bulletins, "[{abc,1s,9},{,2s,-1}]", "[]", InTimeOnly},
        {CALL(GetLiveStreamingAddress, done), 32, one, 33, streams, "[{a,d},{,}]", "none", InTimeOnly},
        {CALL(ReadFirstPage, {9}, done), 102, Hex("09000000"), 103, Hex("09000000 01000000 00000000 0A0B"),
         "{9,[10,11]}", "{9,[]}", InTimeOnly},
        {CALL(ReadFirstPage, {9}, done), 102, Hex("09000000"), 103, Hex("FFFFFFFF"), "{9,[]}", "{9,[]}", InTimeOnly},
        {CALL(ReadMailBody, 5, false, done), 127, Hex("05000000 00"), 128, mail, "{5,7,hi,!,[{1,2,3}],1s}|ok",
         "none|timeout", Late},
        {CALL(ReadMailBody, 5, false, done), 127, Hex("05000000 00"), 129, Utf8("gone"), "none|gone", "none|timeout",
         Late},
        {CALL(ReadMailBody, 5, true, done), 127, Hex("05000000 01"), 130, ok, "none|ok", "none|timeout", Late},
        {CALL(GetTime, 0, done), 172, Hex("00"), 173, one + second2, "2s", "0s", Late},
    };
}

std::vector<OperationCase> CharacterCases() {
    // Each half of a byte is a number, so 31 reads as 3:1 and 45 as 4:5. A later byte with the
    // same first half changes nothing: 32 does not replace 3:1, and the second 00 adds no entry.
    // The block is eight bytes long, but the 77s at its end do not show in the result.
    const Bytes mask = Hex("31 32 45 00 00 77 77 77");
    // In GetAllTalents the bytes after the block are read by position instead, so 05 06 becomes
    // 0:5 and 1:6. GetCharAdvData accepts small hex digits too, and its lengths 14 and 18 cover
    // the line ends. ItemUpgrade reports silence as -2, unlike the -1 of ConvertItemToRuby.
    return {
        {CALL(GetSkinList, 2, done), 28, Hex("02000000"), 29, Hex("0100 0200 0300 0400"),
         "[{0,0,1,2,False},{0,0,3,4,False}]", "none", InTimeOnly},
        {CALL(GetCharAdvData, progress, done), 96, progressText, 97,
         Hex("02000000 0E000000") + Utf8("All_Talent=0a\n") + Hex("12000000") + Utf8("Exp=3\nAll_Talent=\n"),
         "[{0,0,0,0,0,[10]},{0,0,3,0,0,[]}]", "none", InTimeOnly},
        {CALL(GetCharSkins, 2, done), 106, Hex("0200"), 107, Hex("0200 0300 0400 FF"), "{2,[3,4]}", "none", InTimeOnly},
        {CALL(ItemUpgrade, 2, done), 142, Hex("02000000"), 143, Hex("01000000 02000000 03000000"), "1|2|3", "-2|0|0",
         Late},
        {CALL(ConvertItemToRuby, {1, 2}, done), 170, Hex("01000000 02000000"), 171, Hex("09000000 02000000 FF"),
         "9|[2]", "-1|[]", Late},
        {CALL(LoadTalent, 1, 2, 3, done), 194, Hex("01 02000000 03"), 195, mask + ok, "[3:1,4:5,0:0]|ok",
         "none|timeout", Late},
        {CALL(GetAllTalents, 2, done), 196, Hex("02000000"), 197, Hex("02000000") + mask + Hex("05 06"),
         "{2,[3:1,4:5,0:0],[0:5,1:6]}", "none", Late},
    };
}

std::vector<OperationCase> BoxCases() {
    const Bytes opened = Utf8("Error=ok\nCoin=5\nRuby=6\n");
    // A text with its length before it, so that further data can follow, as in TruboBox.
    // BeginUnlock gets the text alone and reports "none" for the missing box.
    const Bytes verdict = Hex("02000000") + ok;
    // Builds the rows that differ only in the answer to the same draw. The 7 is written out
    // because the lambda inside CALL cannot use a parameter of this one.
    const auto lot = [](Bytes answer, std::string result) {
        return OperationCase{CALL(Lot, 7, done), 109, Hex("07 0000"), 110, answer, result, "none|timeout", Late};
    };
    // In LoadMyTreasure an empty slot is the single byte FF, only the third slot carries a time,
    // and the fourth, which the answer does not reach, is filled in as empty. OpenBoxByToken sends
    // its number before the boxes, though the call names it after them. A Lot answer starts with a
    // status: 01 brings rewards, where three spare bytes are dropped, FF brings a text, and the
    // others tried here yield "none" with a message or an empty one.
    return {
        {CALL(CheckDailiBox, {0}, done), 58, Hex("00"), 59, Hex("02000000 0304 01") + second1, "{[3,4],1,1s}", "none",
         InTimeOnly},
        {CALL(CreateTreasure, {1}, done), 64, one, 65, Hex("04 02000000"), "4|2", "0|-1", InTimeOnly},
        {CALL(LoadMyTreasure, done), 66, one, 67, Hex("03 02 09000000 FF 02 0100 03 0200") + second1,
         "{3,2,[{255,0,never},{2,1,never},{3,2,1s},{255,0,never}]}", "none", InTimeOnly},
        {CALL(OpenBoxByDT, {2, 1}, done), 68, Hex("02 01"), 69, opened, "{ok,5,6}", "none", InTimeOnly},
        {CALL(OpenBoxByToken, {2, 1}, 100, done), 70, Hex("64000000 02 01"), 71, opened, "{ok,5,6}", "none",
         InTimeOnly},
        {CALL(TruboBox, {2}, done), 72, Hex("02"), 73, verdict + Hex("04") + second1 + Hex("0300"), "ok|{4,3,1s}",
         "timeout|none", InTimeOnly},
        {CALL(BeginUnlock, {2}, done), 74, Hex("02"), 75, verdict, "ok|none", "timeout|none", InTimeOnly},
        {CALL(Lot, 201, done, 5, {2, 1}), 109, Hex("C9 0500 02 01"), 110, one + reward + reward + Hex("FFFFFF"),
         "[{3,4,5},{3,4,5}]|ok", "none|timeout", Late},
        lot(one, "[]|ok"),
        lot(Hex("00"), "none|error 0"),
        lot(Hex("FD"), "none|pool"),
        lot(Hex("FE"), "none|error 254"),
        lot(Hex("FF") + Utf8("why"), "none|why"),
        lot(Hex("07"), "none|"),
    };
}

std::vector<OperationCase> ProgressCases() {
    // Pairs of a 16-bit and a 32-bit number, here 1 with 2 and 3 with -1, six bytes a pair. They
    // serve both as a request and as an answer.
    const Bytes quests = Hex("0100 02000000 0300 FFFFFFFF");
    // Shown as {2,1}: the transcript names the second number first.
    const Bytes scores = Hex("01000000 02000000");
    // The address goes last and without a length, although the call takes it first.
    const Bytes room = Hex("05000000 FFFFFFFF") + Utf8("ip");
    // UpdateDailyQuestProcess does not drop a spare byte as other readers do: 13 bytes make the
    // whole result "none". In GetGameRecord the name may itself hold underscores, so it is what
    // remains between the first four fields and the last two: 1006 gives a_b, 40 and 10.
    // LocalBattleSettle sends 300 and 4 before 1 and 2, unlike the order of its arguments.
    return {
        {CALL(LoginAwardOnCheckState, done, 1), 134, one, 135, Hex("01 07"), "[1,7]|1", "none|0", Late},
        {CALL(GetLoginAward, 3, done, 1), 136, Hex("01 03000000"), 137, Hex("01 02000000") + ok + Hex("09"), "ok|[9]|1",
         "timeout|none|0", Late},
        {CALL(PlayerLV, done), 153, {}, 154, Hex("02000000 03000000 01000000 FFFFFF"), "{2,3,[1]}", "none", Late},
        {CALL(DailyQuestCheckState, {0}, done), 155, Hex("00"), 156, Hex("09000000") + quests, "[1:2,3:-1]|9",
         "none|-1", Late},
        {CALL(UpdateDailyQuestProcess, {{1, 2}, {3, -1}}, done), 157, quests, 158, quests, "[{1,2},{3,-1}]", "none",
         Late},
        {CALL(UpdateDailyQuestProcess, {}, done), 157, {}, 158, quests + one, "none", "none", Late},
        {CALL(GetSysDailyQuestList, done), 161, {}, 162, Hex("0100 0200"), "[1,2]", "none", Late},
        {CALL(GetGameRecord, "ip", 5, UINT32_MAX, done), 176, room, 177,
         Utf8("R:2\n1005:0_4_1_2.5_p1_120_30\n1006:1_2_0_0.5_a_b_40_10\n"),
         "[{2,1005,0,4,p1,120,1,2.5,30,0,0,0},{2,1006,1,2,a_b,40,0,0.5,10,0,0,0}]", "none", Late},
        {CALL(GetGameRecord, "ip", 5, UINT32_MAX, done), 176, room, 177, Utf8("NotFinish"), "[]", "none", Late},
        {CALL(GetBattleLv, 2, done), 178, Hex("02"), 179, rank, "{1,12,3,4,5,6,7}", "none", Late},
        {CALL(SeasonSituation, 0, done), 180, Hex("00"), 181, scores, "none|{2,1}", "none|none", Late},
        {CALL(SeasonSituation, 1, done), 180, one, 181, scores + one + reward, "[{3,4,5}]|{2,1}", "none|none", Late},
        {CALL(LocalBattleSettle, 1, 300, 4, 2, done), 182, Hex("2C01 0400 01 02"), 183, rank, "{1,12,3,4,5,6,7}",
         "none", Late},
        {CALL(CheckPlacement, true, done), 188, one, 189, one + lab, "1|{4,1s,2s,9}", "0|none", Late},
        {CALL(CheckPlacement, false, done), 188, Hex("00"), 189, Hex("00"), "0|{255,now,now,0}", "0|none", Late},
        {CALL(PlacementSettlement, {4, 0}, done), 190, Hex("04 00"), 191, one + lab + Hex("01 0700 CC00 FFFF"),
         "1|{4,1s,2s,9}|{7,204,-1}", "0|none|{0,0,0}", Late},
        {CALL(PlacementSettlement, {4, 0}, done), 190, Hex("04 00"), 191, one + lab + Hex("00"),
         "1|{4,1s,2s,9}|{0,0,0}", "0|none|{0,0,0}", Late},
    };
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep
// references into it. That call must come after this file's constants are constructed, so it must
// not be made while another file's globals are being initialized.
const std::vector<OperationCase>& OperationCases() {
    static const std::vector<OperationCase> cases = [] {
        std::vector<OperationCase> all;
        // The functions share one signature, which lets the braces form a list of pointers. A new
        // family has to be added here, or its cases are never run.
        for (const auto family : {TextCases, AccountCases, NewsCases, CharacterCases, BoxCases, ProgressCases}) {
            // Each family returns a temporary vector, so its cases can be moved out rather than
            // copied.
            std::ranges::move(family(), std::back_inserter(all));
        }
        return all;
    }();
    return cases;
}
