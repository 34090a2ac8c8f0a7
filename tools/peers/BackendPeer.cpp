#include "peers/BackendPeer.h"

#include <fmt/core.h>
#include <algorithm>
#include <cstdlib>
#include "engine/core/Time.h"

#include "backend/DBClient.h"
#include "backend/DBMsgType.h"
#include "backend/Wire.h"
#include "backend/records/CharacterRecords.h"
#include "data/books/UserSumSkill.h"
#include "data/books/login/LoginReward.h"
#include "data/books/login/LoginRewardBook.h"
#include "data/books/season/SeasonBook.h"
#include "data/goods/GoodsInfo.h"
#include "data/records/BoxClipInfo.h"
#include "data/records/RecycleRubies.h"
#include "data/records/UserDailyBox.h"
#include "data/records/UserGoldBox.h"
#include "data/tables/DataChar.h"
#include "engine/core/Containers.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/storage/Xml.h"

using enum DBMsgType;

namespace {

// What the server's configuration says: open, with matchmaking open to every star level.
constexpr std::string_view SystemConfig = "serverstate=1\nserverstate2=1\nmatchai=0\ntolocal=10\n";
// With a match server of its own, a search never gives up on the other players for bots.
constexpr std::string_view WaitingConfig = "serverstate=1\nserverstate2=1\nmatchai=0\ntolocal=-1\n";
constexpr uint8_t Alive[] = {1};

constexpr int TopLevel = 4;

// The tree that a veteran's character takes: the hunters the torch or the long strides, the chickens one of theirs;
// or the tree that every character of its side is given, if that tree is of this character's side.
int SummonerTree(CharType type, int given) {
    constexpr int HunterTrees[] = {3, 4}, ChickenTrees[] = {0, 1, 2};
    const bool isHunter = DataChar::Instance().GetGroup(type) == CharGroupType::lm;
    const auto& trees = SummonerSkill::UserSumSkill::skillBook().skillTreeStore;
    if (const auto* tree = trees.Find(given); tree && (tree->charType == 0) == isHunter) return given;
    const int index = DataChar::Instance().GetGroupAndIndex(type).indexInGroup;
    return isHunter ? HunterTrees[index % 2] : ChickenTrees[index % 3];
}

// Every character's record, or the one asked for: at the top level (which travels in the experience), with its tree.
Bytes VeteranCharacters(int32_t wanted, int givenTree) {
    ByteWriter records;
    std::vector<Bytes> each;
    for (const CharType type : AllCharTypes) {
        if (wanted >= 0 && wanted != static_cast<int32_t>(type)) continue;
        CharAdvInfo record;
        record.CharID = static_cast<int32_t>(type);
        record.Exp = TopLevel;
        record.SkillID = SummonerTree(type, givenTree);
        each.push_back(record.Serialize());
    }
    records.Int32(static_cast<int32_t>(each.size()));
    for (const Bytes& record : each) records.Int32(static_cast<int32_t>(record.size())).Append(record);
    return records.Data();
}

// The first skill of every tree, and the tree of each character.
std::string SummonerSkills(int givenTree) {
    SummonerSkill::UserSumSkill record;
    const auto& trees = SummonerSkill::UserSumSkill::skillBook().skillTreeStore;
    for (const auto& [id, tree] : trees) record.LernSkill(tree.childSkills.front());
    for (const CharType type : AllCharTypes)
        record.UpdateSelectSkillTree(static_cast<int>(type), SummonerTree(type, givenTree));
    return record.Seriliza();
}

std::string NewCredential(int number) {
    return Format("c{0}-{1}", number, Random::Range(100000, 999999));
}

}  // namespace

PeerProfile PeerProfile::Parse(std::string_view text) {
    PeerProfile profile;
    std::string record;
    for (const std::string& line : Split(text, '\n')) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty()) continue;
        if (trimmed.starts_with("LevelRewards=")) {
            for (const std::string& claimed : Split(trimmed.substr(std::string_view{"LevelRewards="}.size()), ',')) {
                const std::optional<int> taken = TryParse<int>(Trim(claimed));
                if (!taken || *taken < 0) throw std::invalid_argument{"not a level: " + std::string{trimmed}};
                profile.claimedLevels.push_back(*taken);
            }
            continue;
        }
        if (trimmed.starts_with("Guides=")) {
            const std::optional<int32_t> mask = TryParse<int32_t>(trimmed.substr(std::string_view{"Guides="}.size()));
            if (!mask || *mask < 0) throw std::invalid_argument{"not a mask of guides: " + std::string{trimmed}};
            profile.guides = *mask;
            continue;
        }
        if (!trimmed.starts_with("Level=")) {
            record += std::string{trimmed} + '\n';
            continue;
        }
        const std::optional<int> level = TryParse<int>(trimmed.substr(std::string_view{"Level="}.size()));
        if (!level || *level < 1) throw std::invalid_argument{"not a level: " + std::string{trimmed}};
        profile.level = *level;
    }
    profile.record = Net_PlayerData::Deserialize(AsBytes(record));
    return profile;
}

BackendPeer::BackendPeer(ScriptedPeer& peer, Net_PlayerData profile, bool searchesWait, bool veteran)
    : peer(peer), profile(std::move(profile)), searchesWait(searchesWait), veteran(veteran) {
    peer.enciphers = true;
    Teach(KeepAliveReq, KeepAliveRes, Bytes{std::begin(Alive), std::end(Alive)});
    TeachSignIn();
    TeachLoads();
    TeachBooking();
    TeachSeason();
    social.emplace(peer, this->profile.PID);
    answered.insert(social->Taught().begin(), social->Taught().end());
    TeachBoxes();  // After the social side, whose chests are not kept.
    TeachChestOpening();
    TeachProgress();
    TeachQuests();  // After the social side, whose quests are not drawn from the book.
    FinishFirstDays();
    FillBoards();
    // The settled matches that RecordMatch keeps, in place of the social side's list of left matches.
    peer.When(GetRoomStateReq).AnswerWith(GetRoomStateRes, [this](const Bytes& request) {
        ByteReader reader{request};
        const int32_t roomId = reader.Int32();
        const auto room = settledRooms.find(roomId);
        roomQuestions.push_back({roomId, room != settledRooms.end(), false, this->peer.Frames().size()});
        if (room == settledRooms.end()) return Utf8("NotFinish");
        std::string text = Format("R:{0}\n", room->second.size());
        for (const SettledPlayer& player : room->second) {
            text += Format("{0}:{1}_{2}_{3}_{4}_{5}_{6}_{7}\n", player.netId, player.side, player.charId,
                           player.won ? 1 : 0, player.mvpPoint, player.name, player.coin, player.score);
        }
        return Utf8(text);
    });
}

// The farm's best on each board, the player among them.
void BackendPeer::FillBoards() {
    constexpr int HunterDivisions = 0, ChickenDivisions = 1, HunterPoints = 2, ChickenPoints = 3;
    // "account,score,name,portrait", best first: stars on the division boards, points on the others.
    const std::string mine = Format("{0},3,{1},{2}", profile.PID, profile.PName, profile.Portrait);
    social->boards[HunterDivisions] = {"9001,42,Old Speckle,1", "9002,31,Barnaby,3", mine};
    social->boards[ChickenDivisions] = {"9003,38,Dotty,5", "9004,20,Pip,2"};
    social->boards[HunterPoints] = {"9001,1840,Old Speckle,1", "9002,1210,Barnaby,3",
                                    Format("{0},85,{1},{2}", profile.PID, profile.PName, profile.Portrait)};
    social->boards[ChickenPoints] = {"9003,2210,Dotty,5", "9004,990,Pip,2", "9005,640,Clover,4"};
}

// One notice, in each of the three languages.
void BackendPeer::PostNotice() {
    const DateTime day{2026, 6, 9};
    constexpr int32_t NoPicture = -1;
    social->bulletins = {{"冬季赛季\n新的赛季开始了，快来排位吧！", day, NoPicture},
                         {"The winter season\nA new season has begun: come and play ranked!", day, NoPicture},
                         {"冬季賽季\n新的賽季開始了，快來排位吧！", day, NoPicture}};
}

// [int32 level][int32 experience into it][int32 claimed level]... The backend counts levels from 0: level 1 travels
// as 0, so the lobby shows the level given here and opens what it opens.
void BackendPeer::SetLevel(int shown, std::vector<int32_t> claimed) {
    level = {.level = shown - 1, .gotRewards = std::move(claimed)};
}

// A booked match brings its player the experience that the game counts for it, and each level that this reaches.
void BackendPeer::GainExp(bool won) {
    GoodsBook::GoodsList reached;
    SummonerLevel::Instance().AddExp(static_cast<int16_t>(SummonerLevel::MatchExp(won)), level, reached);
}

void BackendPeer::Teach(ScriptedPeer::Type request, ScriptedPeer::Type answer, Bytes payload) {
    peer.When(request).Answer(answer, std::move(payload));
    answered.insert(request.number);
}

void BackendPeer::TeachSignIn() {
    Teach(CheckVersionReq, CheckVersionRes, Utf8("ok"));
    peer.When(ChangeNameReq).AnswerWith(ChangeNameRes, [this](const Bytes& request) { return ChangeName(request); });
    Teach(ReadSysConfigReq, ReadSysConfigRes, Utf8(searchesWait ? WaitingConfig : SystemConfig));
    peer.When(CheckAccountActivatedReq).AnswerWith(CheckAccountActivatedRes, [this](const Bytes& account) {
        const auto known = credentials.find(AsText(account));
        return Utf8(known == credentials.end() ? "no" : known->second);
    });
    peer.When(SignUpReq).AnswerWith(SignUpRes, [this](const Bytes& request) { return SignUp(request); });
    peer.When(GetPlayerDataReq).AnswerWith(GetPlayerDataRes, [this](const Bytes& request) {
        return PlayerRecord(request);
    });
    for (const DBMsgType type : {ChangeNameReq, CheckAccountActivatedReq, SignUpReq, GetPlayerDataReq}) {
        answered.insert(static_cast<int32_t>(type));
    }
}

// A fresh account: no skins, items, levels or guides beyond the defaults, and no bulletins; a veteran's characters
// and summoner skills.
void BackendPeer::TeachLoads() {
    Teach(SkinListReq, SkinListRes, {});
    peer.When(GetCharSkinReq).AnswerWith(GetCharSkinRes, [](const Bytes& character) { return character; });
    answered.insert(static_cast<int32_t>(GetCharSkinReq));
    peer.When(LoadItemListReq).AnswerWith(LoadItemListRes, [this](const Bytes&) { return ItemList(); });
    peer.When(ItemConvertToRubyReq).AnswerWith(ItemConvertToRubyRes, [this](const Bytes& ids) { return Recycle(ids); });
    for (const DBMsgType type : {LoadItemListReq, ItemConvertToRubyReq}) answered.insert(static_cast<int32_t>(type));
    if (veteran) {
        peer.When(GetCharAdvDataReq).AnswerWith(GetCharAdvDataRes, [this](const Bytes& request) {
            return VeteranCharacters(CharAdvInfo::Deserialize(request).CharID, summonerTree);
        });
        answered.insert(static_cast<int32_t>(GetCharAdvDataReq));
    } else {
        Teach(GetCharAdvDataReq, GetCharAdvDataRes, ByteWriter{}.Int32(0).Data());
    }
    peer.When(GetTutorialProgressReq).AnswerWith(GetTutorialProgressRes, [this](const Bytes&) {
        return ByteWriter{}.Int32(guides).Data();
    });
    answered.insert(static_cast<int32_t>(GetTutorialProgressReq));
    peer.When(GetMyLvReq).AnswerWith(GetMyLvRes, [this](const Bytes&) { return level.Data(); });
    answered.insert(static_cast<int32_t>(GetMyLvReq));
    peer.When(GetMySkillReq).AnswerWith(GetMySkillRes, [this](const Bytes&) {
        return veteran ? Utf8(SummonerSkills(summonerTree)) : Bytes{};
    });
    answered.insert(static_cast<int32_t>(GetMySkillReq));
    Teach(GetLoginAwardConfigReq, GetLoginAwardConfigRes, Utf8("ok"));  // The calendars are current.
    Teach(ReadEmailListReq, ReadEmailListRes, {});
    // A character's talents: none learnt.
    peer.When(LoadCharAllTalentsReq).AnswerWith(LoadCharAllTalentsRes, [](const Bytes& character) {
        return character + ByteWriter{}.Int64(0).Data();
    });
    answered.insert(static_cast<int32_t>(LoadCharAllTalentsReq));
    // Notices that want no answer.
    for (const DBMsgType type : {ClientAnswer, IAmOline}) answered.insert(static_cast<int32_t>(type));
}

// The result of a match that the match server settled: [int16 coins][int16 points][uint8 won][uint8 ranked], answered
// with the player's standing on that side, which a fresh account starts at the bottom of.
void BackendPeer::TeachBooking() {
    peer.When(LocalBattleResultReq).AnswerWith(LocalBattleResultRes, [this](const Bytes& request) {
        ByteReader reader{request};
        Booking booking;
        booking.coin = reader.Int16();
        booking.mvpPoint = reader.Int16();
        booking.winOrLose = reader.UInt8();
        booking.rankingType = reader.UInt8();
        bookings.push_back(booking);
        profile.Coin += booking.coin;
        GainExp(booking.winOrLose == 1);
        const int32_t games = static_cast<int32_t>(bookings.size());
        const auto won = std::ranges::count_if(bookings, [](const Booking& one) { return one.winOrLose == 1; });
        constexpr uint8_t NoSide = 2;
        constexpr int32_t Season = 1;
        return ByteWriter{}
            .UInt8(NoSide)
            .Int16(1)
            .Int16(0)
            .Int16(0)
            .Int32(games)
            .Int32(static_cast<int32_t>(won))
            .Int32(Season)
            .Data();
    });
    answered.insert(static_cast<int32_t>(LocalBattleResultReq));
}

// The season screen's questions: the player's ranked record, which also chooses the side of the season; the two
// sides' season scores; and the records of the seasons that ended, of which a player of the first season has none.
void BackendPeer::TeachSeason() {
    standing.season = Season::SeasonBook::Instance().currentSeason().seasonID;
    standing.group = Season::NoCamp;
    // [u8 side]: 0 the hunters, 1 the chickens, 2 only reads. A season is played on the side first chosen.
    peer.When(BattleGroupSelectedReq).AnswerWith(BattleGroupSelectedRes, [this](const Bytes& request) {
        ByteReader reader{request};
        ChooseSide(reader.Remaining() > 0 ? reader.UInt8() : Season::NoCamp);
        return StandingRecord();
    });
    // [u8 0] reads the scores; [u8 1] would settle a season that ended, and none has: the scores without rewards.
    peer.When(WarSituationReq).AnswerWith(WarSituationRes, [this](const Bytes& request) {
        ByteWriter answer;
        answer.Int32(season->chickens).Int32(season->hunters);
        const bool settles = !request.empty() && request.front() == 1;
        if (!settles) answer.UInt8(0);
        return answer.Data();
    });
    // One "season,side,division,stars,games,wins" line for each season that ended.
    Teach(BattleRecordReq, BattleRecordRes, {});
    // The backend's clock, by which the season screen tells whether ranked play is open: [u8 utc], answered with the
    // same flag and the time in UTC.
    peer.When(GetUTCReq).AnswerWith(GetUTCRes, [](const Bytes& request) {
        return ByteWriter{}.Bool(!request.empty() && request.front() != 0).Date(DateTime::UtcNow()).Data();
    });
    for (const DBMsgType type : {BattleGroupSelectedReq, WarSituationReq, GetUTCReq})
        answered.insert(static_cast<int32_t>(type));
}

// The daily boxes and the chests, as the backend keeps them: an account that has won none holds none, with the
// list of daily boxes dated today and every chest slot empty.
void BackendPeer::TeachBoxes() {
    peer.When(CheckDailyBoxReq).AnswerWith(CheckDailyBoxRes, [this](const Bytes&) {
        dailyBoxes.Check();  // A new day's list once the last day's boxes are all open.
        // [int32 count][the kinds][uint8 opened][date]
        return ByteWriter{}
            .Int32(static_cast<int32_t>(dailyBoxes.mDailiBoxs.size()))
            .Append(dailyBoxes.mDailiBoxs)
            .UInt8(dailyBoxes.mDailiOpend)
            .Date(dailyBoxes.dT)
            .Data();
    });
    peer.When(GetMyTreasureReq).AnswerWith(GetMyTreasureRes, [this](const Bytes&) {
        return UserGoldBox::GetBytes(chests);
    });
    // A match's chest goes into the first empty slot, where the chest row's loads find it again.
    peer.When(CreateTreasureReq).AnswerWith(CreateTreasureRes, [this](const Bytes& won) { return CreateChest(won); });
    for (const DBMsgType type : {CheckDailyBoxReq, GetMyTreasureReq, CreateTreasureReq})
        answered.insert(static_cast<int32_t>(type));
}

// [uint8 kind]: a match's daily box, "ok" or "full"; [uint8 with a video]: the next box opened, with its coins. Only
// a new guest's backend keeps them: for the players of the profiles a match's box stays unasked, so that the lobby
// after a match goes on at once.
void BackendPeer::TeachDailyBoxes() {
    peer.When(AddDailyBoxReq).AnswerWith(AddDailyBoxRes, [this](const Bytes& kind) {
        return Utf8(dailyBoxes.AddBox(kind));
    });
    peer.When(OpenDailyBoxReq).AnswerWith(OpenDailyBoxRes, [this](const Bytes& request) {
        return OpenDailyBox(request);
    });
    for (const DBMsgType type : {AddDailyBoxReq, OpenDailyBoxReq}) answered.insert(static_cast<int32_t>(type));
}

// The coins of the daily box that opens, by its place in the day's list, as the game's box book counts them.
Bytes BackendPeer::OpenDailyBox(const Bytes&) {
    const int index = dailyBoxes.mDailiOpend;
    const std::string verdict = dailyBoxes.OpenBox();
    if (verdict == UserDailyBox::RET_OK) {
        std::vector<int> coins;
        for (const XmlNode& section : XmlNode::Load("AssetData/BoxConfig1").Children()) {
            if (section.Name() != "TaskDay") continue;
            for (const XmlNode& day : section.Children()) coins.push_back(day.Get<int>("Coin"));
        }
        const int paid = HasIndex(coins, index) ? coins[index] : 0;
        profile.Coin += paid;
        grants.push_back({"daily-box", index, GoodsBook::GoodsInfo::Goods_Coin, paid});
    }
    return Utf8(verdict);
}

// A chest of the row starts to unlock, and opens: by its time, or for tokens (the guides' chests for nothing).
void BackendPeer::TeachChestOpening() {
    peer.When(BeginUnlockReq).AnswerWith(BeginUnlockRes, [this](const Bytes& slot) { return BeginUnlock(slot); });
    peer.When(LotteryReq).AnswerWith(LotteryRes, [this](const Bytes& request) { return OpenChest(request); });
    for (const DBMsgType type : {BeginUnlockReq, LotteryReq}) answered.insert(static_cast<int32_t>(type));
}

// [uint8 slot]: [int32 length][verdict], then the slot as it stands: [uint8 kind][date][int16 state].
Bytes BackendPeer::BeginUnlock(const Bytes& request) {
    std::optional<GoldBoxInfo> slot;
    const std::string verdict = chests.BeginUnlock(request, slot);
    ByteWriter answer;
    answer.Int32(static_cast<int32_t>(verdict.size())).Text(verdict);
    if (slot) answer.UInt8(slot->boxType).Date(slot->unlockDT).Int16(slot->state);
    return answer.Data();
}

// [uint8 way][int16 price shown][uint8 slot][uint8 with the spare chest]: the chest opens by the row's own rules,
// judged by this backend's clock, and brings the coins that an opening brings; answered [1] and its goods, or [255]
// and the refusal. Draws of a lottery of its own are not taught.
Bytes BackendPeer::OpenChest(const Bytes& request) {
    constexpr uint8_t Drawn = 1, Explained = 255;
    ByteReader reader{request};
    const uint8_t way = reader.UInt8();
    const int16_t price = reader.Int16();
    const Bytes param = Wire::Copy(reader.Rest());
    OpenBoxInfo opened;
    switch (way) {
        case DBClient::LotByTime: opened = chests.OpenBoxByDT(param); break;
        case DBClient::LotByAdToken: opened = chests.OpenBoxByADToken(param, price, 0); break;
        case DBClient::LotByCashToken: opened = chests.OpenBoxByCashToken(param, price, profile.Cash); break;
        default: return ByteWriter{}.UInt8(Explained).Text("no such lottery").Data();
    }
    if (opened.error != UserGoldBox::RET_OK) return ByteWriter{}.UInt8(Explained).Text(opened.error).Data();
    profile.Cash -= opened.token;
    const BoxClipInfo goods = BoxClipInfo::coin_1000;
    profile.Coin += goods.num;
    grants.push_back({"chest-opened", param.empty() ? -1 : param.front(), GoodsBook::GoodsInfo::Goods_Coin, goods.num});
    ByteWriter answer;
    answer.UInt8(Drawn);
    goods.Write(answer);
    return answer.Data();
}

// The progress of the lobby's guides, saved and read back ([int32 mask]), and the rewards of the levels reached.
void BackendPeer::TeachProgress() {
    peer.When(UpdateTutorialProgressReq).AnswerWith(UpdateTutorialProgressRes, [this](const Bytes& request) {
        ByteReader reader{request};
        guides = reader.Int32();
        return Utf8("ok");
    });
    peer.When(PlayerLevelUpAwardReq).AnswerWith(PlayerLevelUpAwardRes, [this](const Bytes& request) {
        return ClaimLevelReward(request);
    });
    for (const DBMsgType type : {UpdateTutorialProgressReq, PlayerLevelUpAwardReq})
        answered.insert(static_cast<int32_t>(type));
}

// [int16 level]...: each level's reward by the game's own book, once; "ok", or the book's verdict on the first that
// it refuses.
Bytes BackendPeer::ClaimLevelReward(const Bytes& request) {
    ByteReader reader{request};
    while (reader.Remaining() >= sizeof(int16_t)) {
        const int16_t claimed = reader.Int16();
        GoodsBook::GoodsList goods;
        const std::string verdict = SummonerLevel::Instance().GotLvReward(claimed, level, goods);
        if (verdict != "ok") return Utf8(verdict);
        GrantGoods("level-reward", claimed, goods);
    }
    return Utf8("ok");
}

// The coins, rubies and advert tickets among the goods go onto the record, each in the list of grants.
void BackendPeer::GrantGoods(const std::string& source, int step, const GoodsBook::GoodsList& goods) {
    for (const GoodsBook::GoodsPtr& good : goods) {
        if (good->label == GoodsBook::GoodsInfo::Goods_Coin) profile.Coin += good->value;
        if (good->label == GoodsBook::GoodsInfo::Goods_Ruby) profile.Ruby += good->value;
        if (good->label == GoodsBook::GoodsInfo::Goods_ADToken) profile.AdCoin += good->value;
        grants.push_back({source, step, good->label, good->value});
    }
}

// [uint8 kind][int32 slot]: a match's chest, drawn by the game's own rule (a new account's first two would be the
// guide chests), in the first empty slot; no slot when the row is full.
Bytes BackendPeer::CreateChest(const Bytes& won) {
    uint8_t kind = GoldBoxInfo::Empty;
    int32_t slot = -1;
    chests.CreatBox_Fix(won, kind, slot);
    if (slot >= 0) grants.push_back({"chest", slot, "kind", kind});
    return ByteWriter{}.UInt8(kind).Int32(slot).Data();
}

// A player past the first days has counted every day of the calendar and claimed each day's gift, so the lobby offers
// none and goes on to its next greeting at once.
void BackendPeer::FinishFirstDays() {
    constexpr int days = UserLoginReward::FFDLoginReward::nDays;
    social->firstDays = SocialPeer::LoginEvent{.days = days, .loginDays = days, .claimedDays = (1 << days) - 1};
}

// A fresh first-days calendar, whose first day counts at the first sign-in; each day claimed grants the day's
// reward of the game's own book once, onto the player's record.
void BackendPeer::WelcomeNewcomer() {
    auto book = std::make_shared<UserLoginReward::LoginRewardBook>();
    book->LoadXml(XmlNode::Load("loginrewardbook"));
    social->firstDays = SocialPeer::LoginEvent{};
    social->onFirstDayClaimed = [this, book](int day) {
        if (const GoodsBook::GoodsList* goods = book->FFDRewardDic.Find(day)) GrantGoods("first-days", day, *goods);
    };
}

void BackendPeer::OpenToNewGuest() {
    newGuest = true;
    Net_PlayerData blank;
    blank.PID = profile.PID;
    profile = blank;
    chests = {};
    WelcomeNewcomer();
    TeachDailyBoxes();
}

// The record's text form with the account and the new name: "ok", and the name goes onto the record.
Bytes BackendPeer::ChangeName(const Bytes& request) {
    const Net_PlayerData asked = Net_PlayerData::Deserialize(request);
    if (asked.PName.empty() || asked.Account != profile.Account) return Utf8("error");
    profile.PName = asked.PName;
    FillBoards();
    return Utf8("ok");
}

void BackendPeer::ChooseSide(uint8_t side) {
    if ((side == Season::CampZarn || side == Season::CampCK) && !standing.IsSelectedGroup()) standing.group = side;
}

// [u8 side][i16 division][i16 stars][i16 honour][i32 games][i32 won][i32 season]
Bytes BackendPeer::StandingRecord() const {
    return ByteWriter{}
        .UInt8(standing.group)
        .Int16(standing.divisionID)
        .Int16(standing.star)
        .Int16(standing.honourPt)
        .Int32(standing.gameCnt)
        .Int32(standing.winnerCnt)
        .Int32(standing.season)
        .Data();
}

// "new" for an account that it has not seen (a veteran's is known: "ok"), "ok" for one that brings the secret it was
// given, "already" otherwise.
Bytes BackendPeer::SignUp(const Bytes& request) {
    const UserInfo info = UserInfo::Deserialize(request);
    if (info.Account.empty()) return Utf8("error");
    const auto known = credentials.find(info.Account);
    if (known == credentials.end()) {
        credentials[info.Account] = NewCredential(++signUps);
        profile.Account = info.Account;
        if (newGuest) {
            profile.PName = info.Account;
            FillBoards();
        }
        return Utf8(veteran ? "ok" : "new");
    }
    return Utf8(info.Password == known->second ? "ok" : "already");
}

Bytes BackendPeer::PlayerRecord(const Bytes& request) {
    if (!credentials.contains(AsText(request))) return Utf8("no");
    // A reload among the next few requests after the match's record counts as the client taking that record.
    constexpr size_t ReloadWithin = 4;
    if (!roomQuestions.empty()) {
        RoomQuestion& last = roomQuestions.back();
        if (last.answered && peer.Frames().size() - last.frame <= ReloadWithin) last.reloaded = true;
    }
    Net_PlayerData record = profile;
    record.Account = AsText(request);
    return record.Serialize();
}

void BackendPeer::HoldItems(std::string_view lines) {
    for (const std::string& line : Split(lines, '\n')) {
        const std::vector<std::string> fields = Split(Trim(line), ',');
        if (fields.size() < 2) continue;
        const auto id = TryParse<int32_t>(fields[0]), count = TryParse<int>(fields[1]);
        if (!id || !count) continue;
        items[*id] = {*count, fields.size() > 2 ? TryParse<int>(fields[2]).value_or(0) : 0};
    }
}

Bytes BackendPeer::ItemList() const {
    std::string text;
    for (const auto& [id, held] : items) {
        if (held.count > 0) text += Format("{0},{1},{2}\n", id, held.count, held.level);
    }
    return Utf8(text);
}

// Pays for each listed item that is held, takes it, and names the items it took.
Bytes BackendPeer::Recycle(const Bytes& request) {
    ByteReader reader{request};
    int32_t rubies = 0;
    ByteWriter taken;
    while (reader.Remaining() >= sizeof(int32_t)) {
        const int32_t id = reader.Int32();
        const auto held = items.find(id);
        if (held == items.end() || held->second.count <= 0) continue;
        rubies += ItemId::RecycleRubies(id, held->second.count);
        held->second.count = 0;
        taken.Int32(id);
    }
    profile.Ruby += rubies;
    return ByteWriter{}.Int32(rubies).Data() + taken.Data();
}

void BackendPeer::HandInFriendRequest(const SocialPeer::Player& asker) {
    social->requests.push_back(asker);
    if (peer.IsConnected()) {
        peer.Send(NewFriendRequestPushRes, Format("{0},{1},{2},{3}", asker.id, asker.name, asker.gender, asker.avatar));
    }
}

void BackendPeer::RecordMatch(int32_t roomId, std::vector<SettledPlayer> players, bool ranked) {
    if (settledRooms.contains(roomId)) return;
    const auto own = std::ranges::find(players, profile.PID, &SettledPlayer::netId);
    if (own != players.end()) {
        profile.Coin += own->coin;
        GainExp(own->won);
        bookedRooms.push_back({roomId, own->coin, ranked});
        // Only a side chosen for the season plays ranked.
        if (ranked && standing.IsSelectedGroup()) {
            Season::SeasonBook::Instance().OnMatchEnd(standing, own->won, own->honour);
            const bool huntersWon = (own->side == 0) == own->won;
            if (season->countedRooms.insert(roomId).second) ++(huntersWon ? season->hunters : season->chickens);
        }
    }
    settledRooms[roomId] = std::move(players);
}

bool BackendPeer::WonRoom(int32_t roomId) const {
    const auto room = settledRooms.find(roomId);
    if (room == settledRooms.end()) return false;
    const auto own = std::ranges::find(room->second, profile.PID, &SettledPlayer::netId);
    return own != room->second.end() && own->won;
}

std::vector<int32_t> BackendPeer::TakeUnanswered() {
    std::vector<int32_t> types;
    const auto& frames = peer.Frames();
    for (; framesSeen < frames.size(); ++framesSeen) {
        const int32_t type = frames[framesSeen].type;
        if (!answered.contains(type) && reported.insert(type).second) types.push_back(type);
    }
    return types;
}
