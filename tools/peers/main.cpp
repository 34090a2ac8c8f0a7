// henhouse-peer: the servers of the game's online road, played on loopback for the drive scripts.
//
//     henhouse-peer --profile tools/peers/profiles/hen.txt --port-file /tmp/port
//     henhouse-peer --profile tools/peers/profiles/hen.txt --match-port 20127 --match-players 2 --settle-after 90
//     henhouse-peer --profile tools/peers/profiles/hen.txt --items tools/peers/profiles/spare-clips.txt
//
// It listens on 127.0.0.1, writes its port to the port file once it does, and runs until it is sent SIGTERM or
// SIGINT. Requests that it cannot answer are named on standard error. With a match port it also plays the match
// server there (the game looks for it on the backend's host, at port 20127 unless told otherwise): once the players
// have queued it seats bots in the missing places, starts the match, relays moves, confirms what needs no judging,
// opens the gears that chickens work at, and ends the match after the set time. The backend serves one game at a
// time, so a second game signs in to a second henhouse-peer started with --searches-wait and no match port, or to
// the second backend that --second-profile adds:
//
//     henhouse-peer --profile tools/peers/profiles/hen.txt --port-file /tmp/port
//         --second-profile tools/peers/profiles/rooster.txt --second-port-file /tmp/port2
//         --match-port 20127 --match-players 2 --ledger /tmp/ledger --cuts 3 --cut-seed 7 --cut-between 20,200
//
// The two players find each other by name and can befriend each other; --cuts drops a connection of a backend or of
// the match server at seeded random moments, and --ledger lists on stopping what each player booked. With --rooms
// the two can meet in a custom room and talk there, and --notices greets both with a notice on signing in;
// --newcomer makes the first player new to the first-days calendar, whose gift the lobby offers.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "backend/DBMsgType.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "peers/BackendPeer.h"
#include "peers/Road.h"
#include "peers/WebServices.h"
#include "support/MatchPeer.h"
#include "support/RoomUdpPeer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t laterRequested = 0;

// Steps the peer's clock in real time, so that its delays and the client's time-outs mean the same.
constexpr std::chrono::microseconds StepLength{16'667};

// The machine's date in its own time zone, and that zone's offset from UTC.
std::pair<DateTime, TimeSpan> MachineDate() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const TimeSpan offset = TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    return {DateTime::UnixEpoch() + TimeSpan::FromSeconds(static_cast<double>(sinceEpoch.count()) / 1000) + offset,
            offset};
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file{path, std::ios::binary};
    if (!file) throw std::runtime_error{"cannot read " + path.string()};
    return {std::istreambuf_iterator<char>{file}, {}};
}

PeerProfile ReadProfile(const std::filesystem::path& path) {
    return PeerProfile::Parse(ReadText(path));
}

// The id that the backend gives the first guest who signs up, when it holds no player before.
constexpr int32_t NewGuestId = 5001;

PeerProfile NewGuest() {
    PeerProfile profile;
    profile.record.PID = NewGuestId;
    return profile;
}

std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "henhouse-peer-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error{errno, std::generic_category(), "cannot make a data folder"};
    return pattern;
}

void WritePort(const std::filesystem::path& path, int port) {
    const std::filesystem::path unfinished = path.string() + ".part";
    std::ofstream{unfinished} << port << '\n';
    std::filesystem::rename(unfinished, path);
}

// A line for each client: its side, its character and each request type that was answered or relayed for it, with a
// count; the same for each seat, bots included, by the seat that acted; each seat's request types in the order in
// which they were answered, moves left out, a skill request with the skill that it names (145:0 is the time
// chicken's skill); each message type that went out to each client, with a count; where each seat last moved to; then
// the number of settlements and the chicken groups that the settlement named.
void WriteMatchReport(MatchPeer& match, const std::filesystem::path& path) {
    std::ofstream report{path};
    for (size_t index = 0; index < match.Clients().size(); ++index) {
        const MatchPeer::Client& client = match.ClientAt(index);
        report << "client " << index << " side " << int{client.seat.side} << " character " << client.seat.charId;
        for (const auto& [type, count] : match.answered[index]) report << ' ' << type << 'x' << count;
        report << '\n';
    }
    for (const MatchPeer::Seat& seat : match.AllSeats()) {
        report << "seat " << seat.netId << " side " << int{seat.side} << " character " << seat.charId;
        for (const auto& [type, count] : match.answeredFor[seat.netId]) report << ' ' << type << 'x' << count;
        report << '\n';
    }
    for (const MatchPeer::Seat& seat : match.AllSeats()) {
        report << "turns " << seat.netId << ':' << match.TurnsOf(seat.netId) << '\n';
    }
    for (size_t index = 0; index < match.Clients().size(); ++index) {
        report << "sent " << index << ':';
        for (const auto& [type, count] : match.sent[index]) report << ' ' << type << 'x' << count;
        report << '\n';
    }
    for (const auto& [netId, place] : match.LastPlaces())
        report << "place " << netId << ' ' << place[0] << ' ' << place[1] << '\n';
    report << "settled " << match.settledMatches << '\n';
    report << "chicken groups " << match.ChickenGroups() << '\n';
}

// "H,C,C,C,C": the hunter's type and the four chickens', each counted within its side.
std::vector<int16_t> ReadCharacters(const std::string& text) {
    std::vector<int16_t> types;
    for (const std::string& part : Split(text, ',')) {
        const std::optional<int> type = TryParse<int>(Trim(part));
        if (!type || *type < 0) throw std::invalid_argument{"not a list of character types: " + text};
        types.push_back(static_cast<int16_t>(*type));
    }
    if (types.size() != 5) throw std::invalid_argument{"five character types, the hunter's first: " + text};
    return types;
}

// "X Z, X Z, ...": places on the ground.
std::vector<std::array<float, 2>> ReadPlaces(const std::string& text) {
    std::vector<std::array<float, 2>> places;
    if (Trim(text).empty()) return places;
    for (const std::string& part : Split(text, ',')) {
        const std::vector<std::string_view> numbers = SplitWords(part);
        const auto x = numbers.size() == 2 ? TryParse<float>(numbers[0]) : std::nullopt;
        const auto z = numbers.size() == 2 ? TryParse<float>(numbers[1]) : std::nullopt;
        if (!x || !z) throw std::invalid_argument{"not a list of places: " + text};
        places.push_back({*x, *z});
    }
    return places;
}

// The hunter's place is the first, then the chickens' by the order of their seats; a seat past the list starts on a
// line along x = z, as it would without one.
std::array<float, 2> StartPlace(const MatchPeer& match, const std::vector<std::array<float, 2>>& places, int seat) {
    const std::vector<MatchPeer::Seat> seats = match.AllSeats();
    size_t place = 0;
    if (seats.at(static_cast<size_t>(seat)).side != 0) {
        place = 1 + static_cast<size_t>(std::count_if(seats.begin(), seats.begin() + seat,
                                                      [](const MatchPeer::Seat& other) { return other.side != 0; }));
    }
    if (place < places.size()) return places[place];
    return {2.0f * static_cast<float>(seat), 2.0f * static_cast<float>(seat)};
}

// A client's link to the match server counts while it plays: while it keeps sending moves.
class PlayingLink {
public:
    PlayingLink(MatchPeer& match, size_t client) : match(match), client(client) {}
    bool IsPlaying(double secondsSinceStart) {
        constexpr int32_t PlayerMoveReq = 9;
        constexpr double MoveGap = 1;
        if (client >= match.Clients().size()) return false;
        const std::vector<MatchPeer::Frame>& received = match.ClientAt(client).received;
        for (; framesSeen < received.size(); ++framesSeen) {
            if (received[framesSeen].type == PlayerMoveReq) lastMoveAt = secondsSinceStart;
        }
        return lastMoveAt >= 0 && secondsSinceStart - lastMoveAt < MoveGap;
    }

private:
    MatchPeer& match;
    size_t client;
    size_t framesSeen = 0;
    double lastMoveAt = -1;
};

// What the command line asks for.
struct Options {
    std::filesystem::path profilePath, portFile;
    int port = 0;
    int matchPort = 0;
    size_t matchPlayers = 1;
    float settleAfter = 120;
    float gearsOpenAfter = 0;
    int gearsToOpen = 5;
    bool searchesWait = false;
    std::filesystem::path matchReport, itemsPath;
    std::string host = ScriptedPeer::Address, characters, bombPiles, startPlaces, gears;
    bool veteran = false;
    int summonerTree = -1;
    std::filesystem::path secondProfilePath, secondPortFile, ledgerPath;
    int cuts = 0;
    int byteCuts = 0;
    int byteCutSpread = 150;
    std::optional<int32_t> byteCutAnswer;
    bool byteCutMatch = false;
    uint32_t cutSeed = 1;
    std::vector<double> cutBetween{20, 240};
    WebOptions web;
    bool notices = false;
    bool newcomer = false;
    bool rooms = false;
    bool standIns = false;
    float laterHours = 0;
    bool realDate = false;

    // With a match server the lobby's search waits for the players it seats.
    bool SearchesWait() const { return searchesWait || matchPort > 0; }
};

// The help lists the options in the order in which these add them.
void AddBackendOptions(CLI::App& commandLine, Options& options) {
    commandLine.add_option("--profile", options.profilePath,
                           "The player's record that the backend holds (default: none until a new guest signs up, "
                           "whose record it makes then)");
    commandLine.add_option("--port", options.port, "The backend's port (default: any free one)");
    commandLine.add_option("--port-file", options.portFile, "Where to write the backend's port once it listens");
}

// The match server's options, and the address that all the servers listen on.
void AddMatchOptions(CLI::App& commandLine, Options& options) {
    commandLine.add_option("--match-port", options.matchPort, "Also play the match server on this port");
    commandLine.add_option("--match-players", options.matchPlayers,
                           "How many players a match waits for, and a ranked search (default 1)");
    commandLine.add_option("--settle-after", options.settleAfter,
                           "Seconds from a match's start to its end (default 120)");
    commandLine.add_option(
        "--gears-open-after", options.gearsOpenAfter,
        "Seconds from a match's start after which its first gears open by themselves (default never)");
    commandLine.add_option("--gears-to-open", options.gearsToOpen,
                           "How many gears open then (default 5, which opens the gates)");
    commandLine.add_flag("--searches-wait", options.searchesWait,
                         "The lobby's search waits for players instead of turning to bots (always with a match port)");
    commandLine.add_option("--match-report", options.matchReport,
                           "Where to write, on stopping, what the match server answered for each client and seat");
    commandLine.add_option("--host", options.host, "The loopback address to listen on (default 127.0.0.1)");
    commandLine.add_option("--characters", options.characters,
                           "H,C,C,C,C: the match server hands out these characters, the hunter's first, each seat "
                           "at level 4, whatever the players choose");
    commandLine.add_option("--bomb-piles", options.bombPiles, "\"X Z, X Z, ...\": where the match's bomb piles stand");
    commandLine.add_option("--start-places", options.startPlaces,
                           "\"X Z, X Z, ...\": where the hunter starts, then each chicken by the order of its seat");
    commandLine.add_option(
        "--gears", options.gears,
        "\"X Z, X Z, ...\": where the first gears of the map stand, the others where the map has them");
}

// What the players own, and the second backend.
void AddPlayerOptions(CLI::App& commandLine, Options& options) {
    commandLine.add_flag("--veteran", options.veteran,
                         "The player owns every character at the top level, each with a summoner skill");
    commandLine.add_option("--summoner-tree", options.summonerTree,
                           "With --veteran: every character of this summoner tree's side takes it into its matches");
    commandLine.add_option(
        "--items", options.itemsPath,
        "The player's pieces and clips that the backend holds, one \"item id,count[,level]\" a line");
    commandLine.add_option("--second-profile", options.secondProfilePath,
                           "A second backend, on any free port, for a second game: the record of its player");
    commandLine.add_option("--second-port-file", options.secondPortFile, "Where to write the second backend's port");
}

// The cut links, and the ledger of what the players booked meanwhile.
void AddRoadOptions(CLI::App& commandLine, Options& options) {
    commandLine.add_option("--cuts", options.cuts, "Cut this many links at random moments (default none)");
    commandLine.add_option("--byte-cuts", options.byteCuts,
                           "Cut a backend's link this many times, each at one byte of a request or an answer, the key "
                           "exchange and the sign-in included (default none)");
    commandLine.add_option("--byte-cut-spread", options.byteCutSpread,
                           "Each byte cut falls within this many frames of its way after the last (default 150)");
    commandLine.add_option("--byte-cut-answer", options.byteCutAnswer,
                           "Each byte cut falls in an answer of this message type, the spread counting those alone");
    commandLine.add_flag("--byte-cut-match", options.byteCutMatch,
                         "The byte cut falls in a client's link to the match server instead, once: in the first quick "
                         "match's search or its confirmation");
    commandLine.add_option("--cut-seed", options.cutSeed,
                           "The seed of those moments and of the links they cut, and of the byte cuts");
    commandLine
        .add_option("--cut-between", options.cutBetween, "FROM,TO: the seconds from the start within which they fall")
        ->delimiter(',')
        ->expected(2);
    commandLine.add_option("--ledger", options.ledgerPath,
                           "Where to write, on stopping, the results that each player booked");
}

void AddLobbyOptions(CLI::App& commandLine, Options& options) {
    commandLine.add_flag("--notices", options.notices,
                         "The backends have a notice, which the lobby shows on signing in");
    commandLine.add_flag("--newcomer", options.newcomer,
                         "The first backend's player is new to the first-days calendar, whose gift the lobby offers "
                         "on each of the first days");
    commandLine.add_flag("--stand-ins", options.standIns,
                         "A quick match's open places go to players whom no game stands for, who stand where they "
                         "start, in place of bots: a lone game plays a match that the server settles");
    commandLine.add_option("--later-hours", options.laterHours,
                           "On SIGUSR1 the servers' clock and date move on this many hours, as for a player who comes "
                           "back later (the drive's `later` moves the game's)");
    commandLine.add_flag(
        "--real-date", options.realDate,
        "The servers' date is the machine's, as a game in a window keeps it, and not the date at which "
        "the drive's games start: a chest unlocked on the servers then opens when the game shows it "
        "ready");
    commandLine.add_flag("--rooms", options.rooms,
                         "The match server's rooms carry chat over UDP on its own port, and a room's search finds "
                         "players at once for the places left open");
}

// The match server without its rooms, or none without a match port.
std::unique_ptr<MatchPeer> MakeMatchServer(const Options& options) {
    if (options.matchPort <= 0) return nullptr;
    auto match = std::make_unique<MatchPeer>(options.matchPort, options.host);
    if (!options.characters.empty()) match->characters = ReadCharacters(options.characters);
    match->bombPiles = ReadPlaces(options.bombPiles);
    for (const auto& [x, z] : ReadPlaces(options.gears)) match->gears.push_back({x, 0, z});
    match->playersPerMatch = options.matchPlayers;
    match->fillsWithBots = match->confirms = match->runsGears = match->clockFromStart = true;
    match->fillsWithStandIns = options.standIns;
    if (auto places = ReadPlaces(options.startPlaces); !places.empty()) {
        MatchPeer& peer = *match;
        match->startPlace = [&peer, places = std::move(places)](int seat) { return StartPlace(peer, places, seat); };
    }
    match->settleAfterMs = static_cast<int64_t>(options.settleAfter * 1000);
    match->gearsOpenAfterMs = static_cast<int64_t>(options.gearsOpenAfter * 1000);
    match->gearsToOpen = options.gearsToOpen;
    return match;
}

// The servers of one run and what watches over them, from the first step to the last.
class Servers {
public:
    Servers(Engine& engine, const Options& options, const PeerProfile& profile);
    // Steps them in real time until a stop is asked for, then writes the reports.
    void Run();

private:
    using Clock = std::chrono::steady_clock;

    double SecondsSinceStart() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
    void AddSecondBackend();
    void OpenRooms();
    std::vector<LinkCutter::Link> Links();
    void Step(LinkCutter& cutter, ByteCutter& byteCutter, WebServices* web);
    void WriteReports(const WebServices* web) const;

    Engine& engine;
    const Options& options;
    ScriptedPeer peer;
    BackendPeer backend;
    std::unique_ptr<ScriptedPeer> secondPeer;
    std::unique_ptr<BackendPeer> secondBackend;
    std::unique_ptr<Acquaintance> acquaintance;
    std::unique_ptr<MatchPeer> match;
    std::unique_ptr<RoomUdpPeer> roomUdp;
    std::unique_ptr<RoomIntroductions> introductions;
    std::vector<std::unique_ptr<QuietLink>> quiet;
    std::vector<std::unique_ptr<PlayingLink>> playing;
    std::unique_ptr<SettlementDesk> desk;
    std::unique_ptr<MatchByteCutter> matchByteCutter;
    Clock::time_point start;
    TimeSpan laterSoFar;  // By the signals.
};

Servers::Servers(Engine& engine, const Options& options, const PeerProfile& profile)
    : engine(engine),
      options(options),
      peer(options.port, options.host),
      backend(peer, profile.record, options.SearchesWait(), options.veteran) {
    backend.SetLevel(profile.level, profile.claimedLevels);
    backend.SetGuides(profile.guides);
    if (options.notices) backend.PostNotice();
    if (options.newcomer) backend.WelcomeNewcomer();
    if (options.profilePath.empty()) backend.OpenToNewGuest();
    if (!options.itemsPath.empty()) backend.HoldItems(ReadText(options.itemsPath));
    backend.TakeSummonerTree(options.summonerTree);
    if (!options.secondProfilePath.empty()) AddSecondBackend();
    match = MakeMatchServer(options);
    if (match) {
        if (options.rooms) OpenRooms();
        fmt::print("match server on {}:{}\n", options.host, match->Port());
    }
    start = Clock::now();
    if (match) {
        std::vector<BackendPeer*> backends{&backend};
        if (secondBackend) backends.push_back(secondBackend.get());
        desk = std::make_unique<SettlementDesk>(*match, backends);
    }
}

void Servers::AddSecondBackend() {
    secondPeer = std::make_unique<ScriptedPeer>(0, options.host);
    const PeerProfile second = ReadProfile(options.secondProfilePath);
    secondBackend = std::make_unique<BackendPeer>(*secondPeer, second.record, options.SearchesWait(), options.veteran);
    secondBackend->SetLevel(second.level, second.claimedLevels);
    secondBackend->SetGuides(second.guides);
    if (options.notices) secondBackend->PostNotice();
    secondBackend->ShareSeason(backend);  // One season for everybody.
    acquaintance = std::make_unique<Acquaintance>(backend, *secondBackend);
}

// The rooms' chat over UDP on the match server's port, and their search that finds players at once.
void Servers::OpenRooms() {
    const auto where = UdpEndPoint::Parse(options.host, std::to_string(match->Port()));
    if (!where) throw std::invalid_argument{"not a loopback address: " + options.host};
    roomUdp = std::make_unique<RoomUdpPeer>(*where);
    match->roomUdp = roomUdp.get();
    introductions = std::make_unique<RoomIntroductions>(*match, *roomUdp);
    match->roomServer = options.host;
    MatchPeer& server = *match;
    match->fillSearch = [&server](const std::vector<size_t>& searchers) { FillRoomSearch(server, searchers); };
    match->intercept = [](size_t, const MatchPeer::Frame& frame) {
        constexpr int32_t SpecialPlayerEndPointReq = 182;
        // Members learn each other's end points from RoomIntroductions over UDP. This question stays unanswered: its
        // answer over TCP closed the asking game's match link.
        return frame.type == SpecialPlayerEndPointReq;
    };
}

// The links that the cutter may cut: each backend's, and the match server's to each of two clients.
std::vector<LinkCutter::Link> Servers::Links() {
    std::vector<LinkCutter::Link> links;
    for (ScriptedPeer* each : {&peer, secondPeer.get()}) {
        if (!each) continue;
        QuietLink& link = *quiet.emplace_back(std::make_unique<QuietLink>(*each));
        links.push_back({fmt::format("backend {}", quiet.size()),
                         [this, &link] { return link.IsQuiet(SecondsSinceStart()); },
                         [each] { each->DropConnection(); }});
    }
    if (!match) return links;
    for (size_t client = 0; client < 2; ++client) {
        PlayingLink& link = *playing.emplace_back(std::make_unique<PlayingLink>(*match, client));
        MatchPeer& server = *match;
        links.push_back({fmt::format("match link {}", client + 1),
                         [this, &link] { return link.IsPlaying(SecondsSinceStart()); },
                         [&server, client] { server.Cut(client); }});
    }
    return links;
}

void Servers::Run() {
    LinkCutter cutter{Links(), options.cuts, options.cutSeed, options.cutBetween.at(0), options.cutBetween.at(1)};
    std::vector<ScriptedPeer*> backends{&peer};
    if (secondPeer) backends.push_back(secondPeer.get());
    // A seed of its own, so that adding byte cuts leaves the moments of the others where they were.
    const bool cutsMatch = options.byteCutMatch && match && options.byteCuts > 0;
    ByteCutter byteCutter{backends, cutsMatch ? 0 : options.byteCuts, options.cutSeed ^ 0x5eed'c07u,
                          options.byteCutSpread, options.byteCutAnswer};
    if (cutsMatch) matchByteCutter = std::make_unique<MatchByteCutter>(*match, options.cutSeed ^ 0x5eed'c07u);
    const std::unique_ptr<WebServices> web = options.web.Start(options.host);
    if (secondPeer && !options.secondPortFile.empty()) WritePort(options.secondPortFile, secondPeer->Port());
    if (!options.portFile.empty()) WritePort(options.portFile, peer.Port());
    fmt::print("backend on {}:{}\n", options.host, peer.Port());
    if (secondPeer) fmt::print("second backend on {}:{}\n", options.host, secondPeer->Port());
    std::fflush(stdout);
    while (!stopRequested) {
        const auto next = Clock::now() + StepLength;
        Step(cutter, byteCutter, web.get());
        std::this_thread::sleep_until(next);
    }
    if (options.byteCuts > 0) byteCutter.Report();
    if (matchByteCutter) matchByteCutter->Report();
    WriteReports(web.get());
}

void Servers::Step(LinkCutter& cutter, ByteCutter& byteCutter, WebServices* web) {
    if (laterRequested) {
        laterRequested = 0;
        ::Clock::Advance(TimeSpan::FromHours(options.laterHours));
        laterSoFar = laterSoFar + TimeSpan::FromHours(options.laterHours);
        fmt::print("{:.1f} s: the clock moved on {} hours\n", SecondsSinceStart(), options.laterHours);
        std::fflush(stdout);
    }
    // The steps may fall behind the machine's clock on a busy machine; the date keeps to it.
    if (options.realDate) {
        const auto [local, offset] = MachineDate();
        ::Clock::SetDate(local + laterSoFar, offset);
    }
    engine.Step();
    for (BackendPeer* each : {&backend, secondBackend.get()}) {
        if (!each) continue;
        for (const int32_t type : each->TakeUnanswered()) fmt::print(stderr, "no answer for request {}\n", type);
    }
    if (acquaintance) acquaintance->Step();
    if (desk) desk->Step();
    if (introductions) introductions->Step();
    cutter.Step(SecondsSinceStart());
    byteCutter.Step(SecondsSinceStart());
    if (matchByteCutter) matchByteCutter->Step(SecondsSinceStart());
    if (web) web->Step();
}

void Servers::WriteReports(const WebServices* web) const {
    if (match && !options.matchReport.empty()) WriteMatchReport(*match, options.matchReport);
    options.web.Finish(web);
    if (!options.ledgerPath.empty()) {
        std::vector<const BackendPeer*> backends{&backend};
        if (secondBackend) backends.push_back(secondBackend.get());
        WriteLedger(backends, options.ledgerPath.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine{"The game's servers on loopback, for tests.", "henhouse-peer"};
    Options options;
    AddBackendOptions(commandLine, options);
    AddMatchOptions(commandLine, options);
    AddPlayerOptions(commandLine, options);
    AddRoadOptions(commandLine, options);
    options.web.Add(commandLine);
    AddLobbyOptions(commandLine, options);
    CLI11_PARSE(commandLine, argc, argv);

    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGUSR1, [](int) { laterRequested = 1; });
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const PeerProfile profile = options.profilePath.empty() ? NewGuest() : ReadProfile(options.profilePath);
        const std::filesystem::path dataDir = MakeDataFolder();
        {
            Engine engine{{.dataDir = dataDir}};
            if (options.realDate) {
                const auto [local, offset] = MachineDate();
                ::Clock::SetDate(local, offset);  // Before the records that are dated today.
            }
            Servers servers{engine, options, profile};
            servers.Run();
        }
        std::filesystem::remove_all(dataDir);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "henhouse-peer: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
