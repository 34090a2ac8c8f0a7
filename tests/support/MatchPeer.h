#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Bytes.h"
#include "support/PeerWire.h"

class RoomUdpPeer;

namespace DrelkClientLib {
class DrelkClient;
}

// A match server on a real loopback socket, for any number of clients at once. It greets each connection with a net
// id, runs the key exchange and the cipher, and plays the server's side of a match: the queue, the confirmation, the
// selection (echoing every choice to everybody), the start, the relay of moves, the server's clock and reconnection.
//
//     peer.playersPerMatch = 2;
//     peer.bots = {{-10001, 1, 0, "Bot"}};
//     ... clients queue, confirm and choose; GameStart goes out when all have confirmed their choice.
//     peer.Settle(...);
//
// Like ScriptedPeer it has no thread and works at the start of each frame of the engine. Its faults: `silent` (reads
// and writes nothing), Cut(), CutAt() (at one byte of one frame), `bytesPerWrite` (splits what leaves), `delayMs`
// (holds frames back), Garble(), `damage` (changes a field of a message).
class MatchPeer {
public:
    using Frame = PeerWire::Frame;

    // A seat of the match: a client's, or a bot's.
    struct Seat {
        int netId = 0;
        uint8_t side = 1;
        int16_t charId = 0;
        std::string name;
        int16_t avatar = 0;
        // What it chose to wear at the selection, the last list it sent: each a kind of skin and its index.
        std::vector<std::array<int16_t, 2>> skins;
    };

    struct Client {
        int netId = 0;
        int32_t account = 0;  // What it answered when asked who it is; it comes back to this place under it.
        Seat seat;
        bool queued = false, confirmed = false, ready = false;
        std::vector<Frame> received;           // Deciphered, over all of this client's connections.
        size_t matchFrom = 0;                  // Where the running match's frames begin among them.
        std::vector<size_t> bytesPerExchange;  // What arrived from it at each frame.
        std::vector<Bytes> Payloads(int32_t type) const;
    };

    // Listens on that port of loopback, or on any free one; on another loopback address than the usual if given.
    explicit MatchPeer(int port = 0, const std::string& host = Address);
    ~MatchPeer();

    static constexpr const char* Address = "127.0.0.1";
    // A loopback address PREFIX.N where nothing listens at that port yet, N counting on from one that the number picks:
    // tests that run side by side in several processes each take one of their own.
    static std::string FreeHost(int port, const std::string& prefix, unsigned pick);
    int Port() const { return port; }

    // How connections open.
    bool enciphers = true;
    // Each connection is first asked who it is (GetIDReq), and greeted once it has answered: a client that comes back
    // under its account takes its own place again, with its net id, and any other a new place under the next net id.
    int nextNetId = 1001;

    // The match that forms.
    size_t playersPerMatch = 1;
    std::vector<Seat> bots;
    int botHostIndex = 0;  // Which client hosts the bots, by order of arrival.
    int roomId = 77;
    int area = 2;
    uint32_t stamp = 4242;
    bool startsWhenReady = true;
    std::vector<std::array<float, 3>> gears;
    std::vector<std::array<float, 2>> bombPiles;  // Ground places of the bomb piles, by id; none by default.
    // Where the seat of that number (clients first, then bots) starts; a line along x = z by default.
    std::function<std::array<float, 2>(int seat)> startPlace;
    uint32_t serverTime = 1'000'000;  // Its clock; it advances with the engine's.
    bool clockFromStart = false;      // Sets its clock to 0 when the match starts, as the match's time runs from there.
    // What it sends every second so that a client does not find it silent; nothing while 0.
    int64_t heartbeatMs = 1000;

    // Playing the server of a running match, as a program does (see MatchPeer.Script.cpp); all off by default, so
    // that a test answers by hand.
    bool confirms = false;   // Answers each request that needs no judging to every client.
    bool runsGears = false;  // Opens a gear while chickens work at it, a step every second, and finishes it.
    // Above 0: ends the match that long after every client moves on the map, or sooner, once every client has said
    // that its script is done with it (drive's `match-done`).
    int64_t settleAfterMs = 0;
    bool fillsWithBots = false;  // Seats bots where the queue leaves a hunter or any of four chickens missing.
    // With fillsWithBots: those places go to players whom no client stands for instead, listed with the clients, so
    // that a lone client plays a match of the server's. They stand where they start.
    bool fillsWithStandIns = false;
    // Above 0: that long after every client moves on the map, the first `gearsToOpen` gears of the map open at once,
    // as if chickens had worked at them unseen; five of them open the gates.
    int64_t gearsOpenAfterMs = 0;
    int gearsToOpen = 5;
    // The character of each place as the server hands them out, the hunter's first and then the four chickens'. A
    // client gets the first one of its side that is left, in the order of queueing, and keeps it whatever it picks;
    // the bots get the rest. Every seat then plays at `seatLevel`. Empty: the clients choose, and bots are as
    // FillSeats makes them.
    std::vector<int16_t> characters;
    int16_t seatLevel = 4;
    uint32_t settledMatches = 0;  // How many settlements it has sent, over the run.
    bool matchSettled = false;    // The running match's settlement has gone out.
    uint8_t settledKind = 0;      // What the settlement says was played: 0 a quick match, 1 ranked, 2 a room's game.

    // After a settlement, the next match: what belonged to the one settled (its seats, the clients' places in it, its
    // rooms and search, the state of play) is forgotten, and what belongs to the run stays (the clients and their ids,
    // what was answered and sent, the count of settlements). It comes by itself when a client queues or makes or joins
    // a room after a settlement, so that the settled match can still be read until then.
    void NextMatch();
    // Ends the match: these chickens died, every other one escaped.
    void Settle(const std::vector<int>& dead);
    // Ends it as it stands: every chicken that has not escaped was caught.
    void Settle() { Settle(Caught()); }
    // What the settlement pays a seat when `dead` were caught, by the game's own tables: the win or loss, each chicken
    // caught (the hunter) or not caught (a chicken), and a chicken's own escape.
    int Payout(const Seat& seat, const std::vector<int>& dead) const;
    // The chicken groups that the settlement names, for which a ranked hunter earns a bonus: each party of players who
    // came into the match together from one room's search with two or more chickens among them. Players who queued
    // alone, bots and stand-ins belong to none.
    int ChickenGroups() const;
    // Whether every client has said that its script is done with the match, or is a chicken that got out and left.
    bool AllDone();
    // The net ids of each room's members whose search formed the match.
    std::vector<std::vector<int>> parties;

    // What it keeps of a running match while it confirms (the sides' health, the cooked chickens, the escaped ones),
    // so that a client that comes back is told where things stand.
    enum Health : uint8_t { Down = 0, Wounded = 1, Whole = 2 };
    uint8_t HealthOf(int netId) const;
    std::vector<int> Caught() const;
    const std::vector<int>& Escaped() const { return escaped; }
    // Every request type that it has answered or relayed, by the client that sent it, and by the seat that acted:
    // the bot's for a bot's request.
    std::map<size_t, std::map<int32_t, int>> answered;
    std::map<int, std::map<int32_t, int>> answeredFor;
    // By the seat that acted, each request in the order in which it was answered, moves left out. A skill request
    // keeps the skill it names as well, since one request type serves several: the small actions' id (the time
    // chicken's skill, the shooter's aim, an idle chicken shown or hidden, the escape time), the summoner skill that
    // is set up, and for a copy the seat whose skill is copied.
    struct Turn {
        int32_t type = 0;
        std::optional<int32_t> skill;
        bool operator==(const Turn&) const = default;
    };
    std::map<int, std::vector<Turn>> answeredInTurn;
    // A seat's turns as one line: " 45 63 145:0 217:1002", a skill request with its skill after a colon.
    std::string TurnsOf(int netId) const;
    // Every message type that went out to each client, by the client's order of arrival, with a count.
    std::map<size_t, std::map<int32_t, int>> sent;
    // Where each seat, by net id, last moved to on the ground.
    const std::map<int, std::array<float, 2>>& LastPlaces() const { return lastPlaces; }
    // Clients first, then bots.
    std::vector<Seat> AllSeats() const;

    // Faults.
    bool silent = false;
    // Called for each message that goes out to a client, the greeting included, before it is framed: it may change
    // the payload, as a link that damages one field of one message does.
    std::function<void(size_t client, int32_t type, Bytes& payload)> damage;
    size_t bytesPerWrite = 0;  // Above 0: the most bytes that leave for a client in one frame.
    int64_t delayMs = 0;

    // Clients by order of arrival; one that comes back keeps its place, which stays its own while it is away.
    std::vector<Client>& Clients() { return clients; }
    Client& ClientAt(size_t index) { return clients.at(index); }
    int ConnectionCount() const { return connectionCount; }

    void Send(size_t client, int32_t type, const Bytes& payload);
    void SendAll(int32_t type, const Bytes& payload);
    // To every client but that one that is seated in the running match.
    void SendOthers(size_t client, int32_t type, const Bytes& payload);
    void SendRaw(size_t client, const Bytes& bytes);
    void StartGame();
    // Flips bytes of what leaves, from a seeded stream, with that chance each.
    void Garble(double chance, uint32_t seed);
    void Cut(size_t client);
    // A cut at one byte of one frame (see PeerWire::Cut), on the connections of that client, or of any connection
    // where none is given: the key exchange and the greeting, which come before a connection is known as a client's,
    // can be cut only so.
    using Way = PeerWire::Way;
    using LandedCut = PeerWire::LandedCut;
    static constexpr int32_t KeyExchange = PeerWire::KeyExchange;
    void CutAt(const PeerWire::Cut& cut, std::optional<size_t> client = std::nullopt);
    bool IsCutWaiting() const { return cutter.IsWaiting(); }
    const std::vector<LandedCut>& LandedCuts() const { return cutter.Landed(); }
    void ShutDown();

    // Called for every frame before the script's own answer; true takes the frame over.
    std::function<bool(size_t client, const Frame& frame)> intercept;

    // ---- The room side (MatchPeer.Rooms.cpp). ----
    // A room of clients, by their order of arrival; the first is the host until it leaves.
    struct PeerRoom {
        int id = 0;
        std::vector<size_t> members;
        std::map<size_t, bool> ready;
        bool isPublic = false;
        // Members that no connection stands for, after the clients unless one of them made the room; a test speaks
        // for them. Their ready flags by net id.
        std::vector<Seat> scripted;
        std::map<int, bool> scriptedReady;
        bool scriptedHost = false;
        int HostId(const std::vector<Client>& clients) const;
        size_t Size() const { return members.size() + scripted.size(); }
    };
    std::vector<PeerRoom> rooms;
    int nextRoomId = 500;
    std::string roomServer = "127.0.0.1";
    // What a room's search from its members finds, sent once the search has begun; nothing when empty. They become
    // the match's seats without a client.
    std::vector<Seat> roomOpponents;
    // Called once a room's search has its players, with the clients who searched, before the line-up goes out: it
    // may fill roomOpponents, and roomId for the match. A ranked search gathers the searches of several rooms until
    // `playersPerMatch` players have searched, and gives them all one line-up.
    std::function<void(const std::vector<size_t>& searchers)> fillSearch;
    // The room side of UDP, which answers end point requests and whose relay carries chat; none by default.
    RoomUdpPeer* roomUdp = nullptr;
    PeerRoom* RoomOf(size_t client);
    // Whether the client takes part in the match: it queued, or is a member of a room.
    bool Plays(size_t client) const;
    PeerRoom* FindRoom(int id);

    // Makes each frame of the engine wait until these clients and the peer have all of each other's bytes.
    void KeepPaceWith(std::function<std::vector<const DrelkClientLib::DrelkClient*>()> clients);
    void Exchange();

private:
    struct Session;

    void Accept();
    void Place(Session& session, const Frame& answer);
    void Read(Session& session);
    void Take(Session& session, Bytes bytes);
    Bytes TakeKeyReply(Session& session, const Bytes& bytes);
    void TakePlain(Session& session, const Bytes& bytes);
    void TakeUpToCut(Session& session, const Bytes& bytes);
    bool IsCutBefore(Session& session, ByteView ahead);
    bool IsCutIn(const Session& session) const;
    void Queue(Session& session, const Bytes& bytes);
    void NoticeClose(Session& session);
    void Write(Session& session);
    void Handle(Session& session, Frame frame);
    void Play(size_t client, const Frame& frame);
    void Confirm(size_t client, const Frame& frame);
    struct Referee;
    void Rejoin(size_t client, const Frame& frame);
    void NoticeDrop(Session& session);
    Bytes PlayerStates() const;
    Bytes ObjectStates(size_t client) const;
    void NoteState(size_t client, const Frame& frame);
    bool NoteDog(size_t client, const Frame& frame);
    void Later(int64_t afterMs, std::function<void()> work);
    void Watch(int mover);
    void RunInto(int hunter, const std::array<float, 2>& place);
    std::pair<int, float> BlastGear(const std::array<float, 2>& at);
    void StepMatch();
    void OpenGearsOnTime(int64_t now);
    void FillSeats();
    int16_t HandOut(uint8_t side);
    void AnnounceLevels(size_t client);
    int ActorOf(size_t client, const Frame& frame) const;
    void CountAnswer(size_t client, const Frame& frame);
    void FormMatch();
    Frame LineUpFrame() const;
    void RejoinFormingMatch(size_t client);
    bool AllPlayers(bool Client::*flag) const;
    void TakeQueueing(size_t client, ByteReader& in);
    void TakeConfirmation(size_t client);
    bool PlayRoom(size_t client, const Frame& frame);
    bool EnterRoom(size_t client, const Frame& frame, PeerRoom* room);
    bool ArrangeRoom(size_t client, const Frame& frame, PeerRoom* room);
    bool PlayFromRoom(size_t client, const Frame& frame, PeerRoom* room);
    bool TellOfRooms(size_t client, const Frame& frame, PeerRoom* room);
    void LeaveRooms(size_t client);
    void DropAbsentMembers(PeerRoom& room);
    void GatherSearches(bool ranked);
    void SendLineUp(const std::vector<PeerRoom*>& searching, const std::vector<size_t>& searchers, uint8_t kind);
    void SendToRoom(const PeerRoom* room, int32_t type, const Bytes& payload);
    static Seat* ScriptedIn(PeerRoom* room, int32_t netId);
    std::vector<size_t>::iterator MemberIn(PeerRoom* room, int32_t netId);
    void Heartbeat();
    Bytes LineUp(const Seat& seat) const;
    Session* SessionOf(size_t client);
    bool InStep() const;
    // What the client has sent since the running match began.
    static std::span<const Frame> MatchFrames(const Client& client);

    std::vector<int> searchingRooms;  // The rooms whose ranked search waits for more players, by id, in their order.
    int listener = -1;
    int port = 0;
    int connectionCount = 0;
    std::vector<std::unique_ptr<Session>> sessions;
    std::vector<Client> clients;
    bool gameStarted = false;
    bool matchFormed = false;     // The queue's line-up went out.
    std::vector<bool> handedOut;  // By place in `characters`.
    int64_t allInMapAt = 0;
    bool gearsOpened = false;                  // The gears that open on time have opened.
    bool seatsFilled = false;                  // The match's bots were seated by the server's search, not by the test.
    std::map<int, float> openGears;            // Gear index to what is left of it, once somebody has begun on it.
    std::map<int, std::set<int>> gearOpeners;  // Gear index to who works at it now: only they open it further.
    std::map<int, float> bombedGears;          // And what bombs have left of it.
    std::map<int, std::array<float, 2>> lastPlaces;  // Net id to where it last moved.
    // The running match as the confirmations leave it.
    std::map<int, uint8_t> health;                                  // Chickens by net id; Whole when missing.
    std::map<int, float> hooks;                                     // Hooked chicken to what is left of its cooking.
    std::map<int, std::pair<int, int>> cures;                       // Curer to the chicken it cures and its progress.
    std::map<int, std::array<float, 2>> eggs, traps, birds, bombs;  // By their ids.
    std::map<int, int> birdChases;                                  // Bird to the chicken it follows.
    // A repairman's running charge, by hunter: when it began, where he last stood and the chickens that it has met.
    struct Rush {
        int64_t since = 0;
        std::optional<std::array<float, 2>> from;
        std::set<int> met;
    };
    std::map<int, Rush> rushes;
    std::vector<int> cooked, escaped, brokenObstacles;
    std::set<int> finishedGears, bombCarriers;
    std::map<int, int> spells;  // Player to its summoner skill.
    std::map<int, int> casts;   // Player to its latest cast, so that an aborted one ends no later phase.
    float dogHp = 100;
    // What a client that comes back is told of the dog, the ash spots, the skills and the bomb piles.
    struct DogState {
        int owner = 0, pursuit = -1, capture = -1, state = 0;  // State: 0 following, 1 chasing, 2 holding.
        std::array<float, 2> at{};
        float holdLeft = 2.5f;
        uint8_t skin = 0;
    } dog;
    std::map<int, std::pair<uint8_t, uint8_t>> ashSpots;  // By id: its type and state.
    std::map<int, uint32_t> pileReadyAt;                  // By pile: when it shows a bomb again.
    struct Charges {
        uint8_t count = 1;
        uint32_t since = 0;  // When it last used one, from which its refill runs.
    };
    std::map<int, std::array<Charges, 2>> charges;    // By hunter: traps or shots, then birds.
    std::map<int, std::array<uint32_t, 2>> slotUses;  // By player: when it last used its second and fourth skill.
    int64_t lastTick = 0;
    uint64_t brokenBoxes = 0;
    int dogId = 0;
    size_t dogClient = 0;  // Whose samples of the dog go to the others.
    int nextObject = 1;    // Ids of eggs, birds, traps, bombs and dogs.
    std::multimap<int64_t, std::function<void()>> timers;
    int64_t lastGearStep = 0;
    int64_t lastHeartbeat = 0;
    int64_t lastClock = 0;
    PeerWire::Cutter cutter;
    std::optional<size_t> cutClient;
    double garbleChance = 0;
    std::mt19937 garbler;
    std::function<std::vector<const DrelkClientLib::DrelkClient*>()> findClients;
};
