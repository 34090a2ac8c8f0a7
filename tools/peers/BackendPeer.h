#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/records/AccountRecords.h"
#include "data/books/SummonerLevel.h"
#include "data/books/quests/UserDailiQuest.h"
#include "data/books/season/UserDivisionInfo.h"
#include "data/records/UserDailyBox.h"
#include "data/records/UserGoldBox.h"
#include "support/ScriptedPeer.Social.h"
#include "support/ScriptedPeer.h"

// A player as the backend holds it: the record in the backend's own text form, the summoner level on a line
// "Level=N" of its own (1 when there is none), and the levels whose rewards it has taken on a line "LevelRewards=A,B"
// (none when there is none), counted from 0 as the backend counts levels; the lobby's guides that the player has
// done on a line "Guides=MASK", a bit for each guide (none when there is none).
struct PeerProfile {
    Net_PlayerData record;
    int level = 1;
    std::vector<int32_t> claimedLevels;  // "LevelRewards=A,B,...": the levels whose rewards the player has taken.
    int32_t guides = 0;                  // "Guides=MASK".
    static PeerProfile Parse(std::string_view text);
};

// The lobby's backend as far as a device guest needs it: it signs guests up, hands each one the stored profile, and
// answers the loads that lead into the lobby with what a fresh account holds, down to its daily boxes and its chest
// row, where it keeps the chests that matches win. Everything it is not taught stays unanswered, which the client must
// survive too; it lists those types once each, so that the peer can be taught more.
class BackendPeer {
public:
    // `profile` is the player's record in the backend's own text form; its Account is set to whoever signs up.
    // With `searchesWait` the lobby's match search waits for players however long it takes, instead of turning to
    // bots after a few seconds. A `veteran` owns every character at the top level and has learnt the first skill of
    // every summoner tree, one of which each character takes into its matches.
    BackendPeer(ScriptedPeer& peer, Net_PlayerData profile, bool searchesWait = false, bool veteran = false);

    // The player's pieces and clips, as the backend's item list gives them: one "item id,count[,level]" a line. They
    // are what the backend turns into rubies when the store recycles them.
    void HoldItems(std::string_view lines);

    // The player's summoner level as the lobby shows it, from 1; it opens the custom rooms at 3 and ranked play at 5.
    // Each match that the backend books brings the player experience by the game's own rule, and the levels it
    // reaches.
    void SetLevel(int level, std::vector<int32_t> claimed = {});
    // The level and the experience within it, counted from 0 as the backend sends them.
    const SummonerLevel::UserData& Level() const { return level; }
    // The lobby's guides that the player has done, as the game stores them: a bit for each.
    void SetGuides(int32_t mask) { guides = mask; }
    int32_t Guides() const { return guides; }

    // A notice of the new season, which the lobby shows the player on signing in.
    void PostNotice();

    // Makes the player new to the lobby's first-days calendar: its first day counts at the first sign-in, and each
    // day claimed grants that day's reward once. Without it the player is past the first days, every day's gift
    // claimed.
    void WelcomeNewcomer();
    // Makes the player a guest whom the backend has never seen: its record is made as it signs up, named after its
    // account as a new account is, with nothing owned, and the player is new to the lobby's guides, to the two guide
    // chests of the chest row and to the first-days calendar; its backend keeps the daily boxes that its matches add.
    // The record's id is the one that the peer was given.
    void OpenToNewGuest();
    // A reward that the backend granted outside a match: what granted it (such as "first-days"), which of its days or
    // steps, the kind of goods ("coin", "ruby", ...) and the amount or id.
    struct Grant {
        std::string source;
        int step = 0;
        std::string goods;
        int value = 0;
    };
    const std::vector<Grant>& Grants() const { return grants; }

    // A veteran's characters of that tree's side all take that summoner tree into their matches, in place of the
    // one that each takes by its place in its side; the other side keeps its own. -1: none.
    void TakeSummonerTree(int tree) { summonerTree = tree; }

    // Friends, mail, bulletins and live rooms, empty until a caller fills them; the boards have a few players.
    SocialPeer& Social() { return *social; }

    // A friend request from a player of another backend: it waits among the player's requests, and the client hears
    // of it at once if it is connected.
    void HandInFriendRequest(const SocialPeer::Player& asker);

    // Names the request types that came in since the last call and have no answer.
    std::vector<int32_t> TakeUnanswered();

    // A match result that the client booked: the coins and points it claimed, whether it won, and whether the match
    // was ranked. The coins go onto the player's record, as the backend's settlement does.
    struct Booking {
        int coin = 0, mvpPoint = 0, winOrLose = 0, rankingType = 0;
    };
    const std::vector<Booking>& Bookings() const { return bookings; }
    // A player's line of a match that the match server settled.
    struct SettledPlayer {
        int32_t netId = 0;  // The player's id, or a bot's seat.
        int side = 1, charId = 0;
        bool won = false;
        float mvpPoint = 0;
        int honour = 0;  // What a ranked match adds to the player's record, as the game counts it from the line.
        std::string name;
        int coin = 0, score = 0;
    };
    // Records a match that the match server settled: it answers the client's question about that room, and the
    // coins of this backend's player go onto its record, once for each room. A ranked match also counts on the
    // player's ranked record and on the season score of the side that won it.
    void RecordMatch(int32_t roomId, std::vector<SettledPlayer> players, bool ranked = false);
    struct BookedRoom {
        int32_t room = 0;
        int coin = 0;
        bool ranked = false;
    };
    // The rooms whose coins were booked for the player, in order, with the coins.
    const std::vector<BookedRoom>& BookedRooms() const { return bookedRooms; }

    // The player's ranked record of the current season: no side chosen until the season screen picks one.
    const Season::UserDivisionInfo& Standing() const { return standing; }
    // Chooses the side of the season (Season::CampZarn or Season::CampCK), as the season screen does; the first side
    // chosen holds for the season, and anything else changes nothing.
    void ChooseSide(uint8_t side);
    // The season's score of each side: a ranked match won adds one to the winner's side, once, however many of the
    // backends that share the score book it.
    int HunterScore() const { return season->hunters; }
    int ChickenScore() const { return season->chickens; }
    // From now on this backend holds the season's score that `other` holds, as every player of one run sees one.
    void ShareSeason(const BackendPeer& other) { season = other.season; }
    // Whether the settlement of that room gave the player the win.
    bool WonRoom(int32_t roomId) const;

    // The player's daily quests and the weekly ones, as this backend keeps them: drawn for each day from the game's
    // own quest book, each weekly quest in every day's list, its progress kept across the days of a week and started
    // again when a new week begins by this backend's clock. A daily quest that the player completes advances each
    // weekly quest by one, and a claimed reward goes onto the record.
    const DailiQuest::UserDailiQuest& Quests() const { return quests; }

    // Each question about a room's result that the client asked: the room, whether the answer held the match's
    // record, and whether the client reloaded the player's record right after such an answer, as it does once it has
    // taken the match as booked.
    struct RoomQuestion {
        int32_t room = 0;
        bool answered = false, reloaded = false;
        size_t frame = 0;  // The frames that had come in by the question.
    };
    const std::vector<RoomQuestion>& RoomQuestions() const { return roomQuestions; }

    // The player's record as it stands, with what was booked and recycled.
    const Net_PlayerData& Record() const { return profile; }

private:
    void TeachSignIn();
    void TeachLoads();
    void TeachBooking();
    void TeachSeason();
    void TeachBoxes();
    void TeachDailyBoxes();
    void TeachChestOpening();
    void TeachProgress();
    void TeachQuests();
    // Brings the quests to the day and the week of this backend's clock.
    void CatchUpQuests();
    Bytes CheckQuests();
    Bytes AdvanceQuests(const Bytes& request);
    Bytes ClaimQuest(const Bytes& request);
    Bytes OpenDailyBox(const Bytes& request);
    Bytes BeginUnlock(const Bytes& request);
    Bytes OpenChest(const Bytes& request);
    Bytes ClaimLevelReward(const Bytes& request);
    void GrantGoods(const std::string& source, int step, const GoodsBook::GoodsList& goods);
    void FinishFirstDays();
    Bytes ChangeName(const Bytes& request);
    Bytes CreateChest(const Bytes& won);
    Bytes StandingRecord() const;
    void GainExp(bool won);
    void FillBoards();
    void Teach(ScriptedPeer::Type request, ScriptedPeer::Type answer, Bytes payload);
    Bytes SignUp(const Bytes& request);
    Bytes PlayerRecord(const Bytes& request);
    Bytes ItemList() const;
    Bytes Recycle(const Bytes& request);

    ScriptedPeer& peer;
    Net_PlayerData profile;
    bool searchesWait = false;
    bool veteran = false;
    bool newGuest = false;  // The record is made at the first sign-up.
    int summonerTree = -1;
    std::map<std::string, std::string, std::less<>>
        credentials;  // By account: the sign-in secret handed out at sign-up.
    int signUps = 0;
    struct Held {
        int count = 0, level = 0;
    };
    std::map<int32_t, Held> items;  // By item id.
    std::set<int32_t> answered;
    std::set<int32_t> reported;
    size_t framesSeen = 0;
    std::optional<SocialPeer> social;
    std::vector<Booking> bookings;
    std::map<int32_t, std::vector<SettledPlayer>> settledRooms;  // By room id.
    std::vector<BookedRoom> bookedRooms;
    Season::UserDivisionInfo standing;
    SummonerLevel::UserData level{.level = 1};  // Until SetLevel: what the loads have always answered.
    // The sides' score of the season, and the ranked rooms already counted on it.
    struct SeasonScore {
        int hunters = 5120, chickens = 4875;
        std::set<int32_t> countedRooms;
    };
    std::shared_ptr<SeasonScore> season = std::make_shared<SeasonScore>();
    int32_t guides = 0;
    std::vector<RoomQuestion> roomQuestions;
    UserDailyBox dailyBoxes;
    // The players that the peer holds are past the guides, whose matches won them the two guide chests.
    UserGoldBox chests = [] {
        UserGoldBox record;
        record.gotBoxSum = 2;
        return record;
    }();
    std::vector<Grant> grants;
    DailiQuest::DailiQuestList questList;  // Drawn afresh on each new day.
    DailiQuest::UserDailiQuest quests;     // Starts with the first day's list at the first check.
};
