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
// the two can meet in a custom room and talk there, and --notices greets both with a notice on signing in.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "backend/DBMsgType.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "peers/BackendPeer.h"
#include "peers/Road.h"
#include "peers/WebServices.h"
#include "support/MatchPeer.h"
#include "support/RoomUdpPeer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Steps the peer's clock in real time, so that its delays and the client's time-outs mean the same.
constexpr std::chrono::microseconds StepLength{16'667};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file{path, std::ios::binary};
    if (!file) throw std::runtime_error{"cannot read " + path.string()};
    return {std::istreambuf_iterator<char>{file}, {}};
}

PeerProfile ReadProfile(const std::filesystem::path& path) {
    return PeerProfile::Parse(ReadText(path));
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
// which they were answered, moves left out; each message type that went out to each client, with a count; where each
// seat last moved to; then the number of settlements.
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
        report << "turns " << seat.netId << ':';
        for (const int32_t type : match.answeredInTurn[seat.netId]) report << ' ' << type;
        report << '\n';
    }
    for (size_t index = 0; index < match.Clients().size(); ++index) {
        report << "sent " << index << ':';
        for (const auto& [type, count] : match.sent[index]) report << ' ' << type << 'x' << count;
        report << '\n';
    }
    for (const auto& [netId, place] : match.LastPlaces())
        report << "place " << netId << ' ' << place[0] << ' ' << place[1] << '\n';
    report << "settled " << match.settledMatches << '\n';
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

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine{"The game's servers on loopback, for tests.", "henhouse-peer"};
    std::filesystem::path profilePath, portFile;
    int port = 0;
    commandLine.add_option("--profile", profilePath, "The player's record that the backend holds")->required();
    commandLine.add_option("--port", port, "The backend's port (default: any free one)");
    commandLine.add_option("--port-file", portFile, "Where to write the backend's port once it listens");
    int matchPort = 0;
    size_t matchPlayers = 1;
    float settleAfter = 120;
    bool searchesWait = false;
    std::filesystem::path matchReport, itemsPath;
    commandLine.add_option("--match-port", matchPort, "Also play the match server on this port");
    commandLine.add_option("--match-players", matchPlayers, "How many players a match waits for (default 1)");
    commandLine.add_option("--settle-after", settleAfter, "Seconds from a match's start to its end (default 120)");
    float gearsOpenAfter = 0;
    int gearsToOpen = 5;
    commandLine.add_option(
        "--gears-open-after", gearsOpenAfter,
        "Seconds from a match's start after which its first gears open by themselves (default never)");
    commandLine.add_option("--gears-to-open", gearsToOpen,
                           "How many gears open then (default 5, which opens the gates)");
    commandLine.add_flag("--searches-wait", searchesWait,
                         "The lobby's search waits for players instead of turning to bots (always with a match port)");
    commandLine.add_option("--match-report", matchReport,
                           "Where to write, on stopping, what the match server answered for each client and seat");
    std::string host = ScriptedPeer::Address, characters;
    std::string bombPiles, startPlaces, gears;
    bool veteran = false;
    commandLine.add_option("--host", host, "The loopback address to listen on (default 127.0.0.1)");
    commandLine.add_option("--characters", characters,
                           "H,C,C,C,C: the match server hands out these characters, the hunter's first, each seat "
                           "at level 4, whatever the players choose");
    commandLine.add_option("--bomb-piles", bombPiles, "\"X Z, X Z, ...\": where the match's bomb piles stand");
    commandLine.add_option("--start-places", startPlaces,
                           "\"X Z, X Z, ...\": where the hunter starts, then each chicken by the order of its seat");
    commandLine.add_option(
        "--gears", gears,
        "\"X Z, X Z, ...\": where the first gears of the map stand, the others where the map has them");
    commandLine.add_flag("--veteran", veteran,
                         "The player owns every character at the top level, each with a summoner skill");
    int summonerTree = -1;
    commandLine.add_option("--summoner-tree", summonerTree,
                           "With --veteran: every character of this summoner tree's side takes it into its matches");
    commandLine.add_option(
        "--items", itemsPath,
        "The player's pieces and clips that the backend holds, one \"item id,count[,level]\" a line");
    std::filesystem::path secondProfilePath, secondPortFile, ledgerPath;
    commandLine.add_option("--second-profile", secondProfilePath,
                           "A second backend, on any free port, for a second game: the record of its player");
    commandLine.add_option("--second-port-file", secondPortFile, "Where to write the second backend's port");
    int cuts = 0;
    uint32_t cutSeed = 1;
    std::vector<double> cutBetween{20, 240};
    commandLine.add_option("--cuts", cuts, "Cut this many links at random moments (default none)");
    commandLine.add_option("--cut-seed", cutSeed, "The seed of those moments and of the links they cut");
    commandLine.add_option("--cut-between", cutBetween, "FROM,TO: the seconds from the start within which they fall")
        ->delimiter(',')
        ->expected(2);
    commandLine.add_option("--ledger", ledgerPath, "Where to write, on stopping, the results that each player booked");
    WebOptions webOptions;
    webOptions.Add(commandLine);
    bool notices = false;
    commandLine.add_flag("--notices", notices, "The backends have a notice, which the lobby shows on signing in");
    bool rooms = false, standIns = false;
    commandLine.add_flag("--stand-ins", standIns,
                         "A quick match's open places go to players whom no game stands for, who stand where they "
                         "start, in place of bots: a lone game plays a match that the server settles");
    commandLine.add_flag("--rooms", rooms,
                         "The match server's rooms carry chat over UDP on its own port, and a room's search finds "
                         "players at once for the places left open");
    CLI11_PARSE(commandLine, argc, argv);

    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const PeerProfile profile = ReadProfile(profilePath);
        const std::filesystem::path dataDir = MakeDataFolder();
        {
            Engine engine{{.dataDir = dataDir}};
            ScriptedPeer peer{port, host};
            BackendPeer backend{peer, profile.record, searchesWait || matchPort > 0, veteran};
            backend.SetLevel(profile.level);
            if (notices) backend.PostNotice();
            if (!itemsPath.empty()) backend.HoldItems(ReadText(itemsPath));
            backend.TakeSummonerTree(summonerTree);
            std::unique_ptr<ScriptedPeer> secondPeer;
            std::unique_ptr<BackendPeer> secondBackend;
            std::unique_ptr<Acquaintance> acquaintance;
            if (!secondProfilePath.empty()) {
                secondPeer = std::make_unique<ScriptedPeer>(0, host);
                const PeerProfile second = ReadProfile(secondProfilePath);
                secondBackend =
                    std::make_unique<BackendPeer>(*secondPeer, second.record, searchesWait || matchPort > 0, veteran);
                secondBackend->SetLevel(second.level);
                if (notices) secondBackend->PostNotice();
                acquaintance = std::make_unique<Acquaintance>(backend, *secondBackend);
            }
            std::unique_ptr<MatchPeer> match;
            std::unique_ptr<RoomUdpPeer> roomUdp;
            std::unique_ptr<RoomIntroductions> introductions;
            if (matchPort > 0) {
                match = std::make_unique<MatchPeer>(matchPort, host);
                if (!characters.empty()) match->characters = ReadCharacters(characters);
                match->bombPiles = ReadPlaces(bombPiles);
                for (const auto& [x, z] : ReadPlaces(gears)) match->gears.push_back({x, 0, z});
                match->playersPerMatch = matchPlayers;
                match->fillsWithBots = match->confirms = match->runsGears = match->clockFromStart = true;
                match->fillsWithStandIns = standIns;
                if (const auto places = ReadPlaces(startPlaces); !places.empty()) {
                    MatchPeer& peer = *match;
                    match->startPlace = [&peer, places](int seat) { return StartPlace(peer, places, seat); };
                }
                match->settleAfterMs = static_cast<int64_t>(settleAfter * 1000);
                if (rooms) {
                    const auto where = UdpEndPoint::Parse(host, std::to_string(match->Port()));
                    if (!where) throw std::invalid_argument{"not a loopback address: " + host};
                    roomUdp = std::make_unique<RoomUdpPeer>(*where);
                    match->roomUdp = roomUdp.get();
                    introductions = std::make_unique<RoomIntroductions>(*match, *roomUdp);
                    match->roomServer = host;
                    MatchPeer& server = *match;
                    match->intercept = [&server](size_t client, const MatchPeer::Frame& frame) {
                        constexpr int32_t CusMatchingReq = 147, BattleReq = 252, SpecialPlayerEndPointReq = 182;
                        if (frame.type == CusMatchingReq || frame.type == BattleReq) FillRoomSearch(server, client);
                        // Members learn each other's end points from RoomIntroductions over UDP. This question
                        // stays unanswered: its answer over TCP closed the asking game's match link.
                        return frame.type == SpecialPlayerEndPointReq;
                    };
                }
                match->gearsOpenAfterMs = static_cast<int64_t>(gearsOpenAfter * 1000);
                match->gearsToOpen = gearsToOpen;
                fmt::print("match server on {}:{}\n", host, match->Port());
            }
            const auto start = std::chrono::steady_clock::now();
            const auto secondsSinceStart = [start] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            };
            std::vector<LinkCutter::Link> links;
            std::vector<std::unique_ptr<QuietLink>> quiet;
            for (ScriptedPeer* each : {&peer, secondPeer.get()}) {
                if (!each) continue;
                QuietLink& link = *quiet.emplace_back(std::make_unique<QuietLink>(*each));
                links.push_back({fmt::format("backend {}", quiet.size()),
                                 [&link, secondsSinceStart] { return link.IsQuiet(secondsSinceStart()); },
                                 [each] { each->DropConnection(); }});
            }
            std::vector<std::unique_ptr<PlayingLink>> playing;
            if (match) {
                for (size_t client = 0; client < 2; ++client) {
                    PlayingLink& link = *playing.emplace_back(std::make_unique<PlayingLink>(*match, client));
                    MatchPeer& server = *match;
                    links.push_back({fmt::format("match link {}", client + 1),
                                     [&link, secondsSinceStart] { return link.IsPlaying(secondsSinceStart()); },
                                     [&server, client] { server.Cut(client); }});
                }
            }
            std::unique_ptr<SettlementDesk> desk;
            if (match) {
                std::vector<BackendPeer*> backends{&backend};
                if (secondBackend) backends.push_back(secondBackend.get());
                desk = std::make_unique<SettlementDesk>(*match, backends);
            }
            LinkCutter cutter{std::move(links), cuts, cutSeed, cutBetween.at(0), cutBetween.at(1)};
            const std::unique_ptr<WebServices> web = webOptions.Start(host);
            if (secondPeer && !secondPortFile.empty()) WritePort(secondPortFile, secondPeer->Port());
            if (!portFile.empty()) WritePort(portFile, peer.Port());
            fmt::print("backend on {}:{}\n", host, peer.Port());
            if (secondPeer) fmt::print("second backend on {}:{}\n", host, secondPeer->Port());
            std::fflush(stdout);
            while (!stopRequested) {
                const auto next = std::chrono::steady_clock::now() + StepLength;
                engine.Step();
                for (BackendPeer* each : {&backend, secondBackend.get()}) {
                    if (!each) continue;
                    for (const int32_t type : each->TakeUnanswered())
                        fmt::print(stderr, "no answer for request {}\n", type);
                }
                if (acquaintance) acquaintance->Step();
                if (desk) desk->Step();
                if (introductions) introductions->Step();
                cutter.Step(secondsSinceStart());
                if (web) web->Step();
                std::this_thread::sleep_until(next);
            }
            if (match && !matchReport.empty()) WriteMatchReport(*match, matchReport);
            webOptions.Finish(web.get());
            if (!ledgerPath.empty()) {
                std::vector<const BackendPeer*> backends{&backend};
                if (secondBackend) backends.push_back(secondBackend.get());
                WriteLedger(backends, ledgerPath.string());
            }
        }
        std::filesystem::remove_all(dataDir);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "henhouse-peer: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
