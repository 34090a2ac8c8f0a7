#include "playerdata/social/PD_LeaderBoard.h"

#include "backend/DBClient.h"
#include "engine/core/Random.h"
#include "playerdata/social/MadeUpPlayers.h"

namespace PlayerData {

namespace {

constexpr double CacheSeconds = 30;
constexpr int64_t PatienceMs = 5000;
constexpr int MostMadeUpRows = 99;
constexpr int BestMadeUpScore = 10000;

bool IsFresh(const LeaderBoard& board) {
    const double age = (DateTime::Now() - board.lastUpdateTime).TotalSeconds();
    return board.isLoaded && age >= 0 && age < CacheSeconds;
}

// Nobody, unless a developer asked for made-up players: the screen then shows the player's own row alone.
std::string MadeUpBoard() {
    std::string text;
    if (!MadeUpPlayersListed()) return text;
    const int rows = Random::Range(0, MostMadeUpRows + 1);
    // Names that read as names on the board.
    for (int i = 0; i < rows; ++i) text += Format("user_{0},{1},Player {2}\r\n", i, BestMadeUpScore - i, i + 1);
    return text;
}

}  // namespace

DEFINE_COMPONENT(PD_LeaderBoard)

Ref<PD_LeaderBoard> PD_LeaderBoard::Instance() {
    return FindOrCreateInScene<PD_LeaderBoard>("PlayerData.PD_LeaderBoard");
}

void PD_LeaderBoard::OnCreate() {
    Base::OnCreate();
    for (int category = 0; category < BoardCount; ++category) leaderBoardArray[category].category = category;
    StartRoutine(ServeRequests());
}

void PD_LeaderBoard::GetLeaderBoardKer(int lbType, BoardCallback done, bool forceLoad) {
    if (!HasIndex(leaderBoardArray, lbType)) throw std::out_of_range{"no such leaderboard"};
    requests.push_back({lbType, std::move(done), forceLoad});
}

// The backend's reply does not name its board, so only one may be asked for at a time: the line sends the next once
// the last has its reply.
Routine PD_LeaderBoard::ServeRequests() {
    while (true) {
        co_await Until{[this] { return !requests.empty(); }};
        const BoardRequest request = std::move(requests.front());
        requests.pop_front();
        if (request.forceLoad || !IsFresh(leaderBoardArray[request.lbType])) {
            co_await Load(request);
        } else {
            answers.Answer(request.done, leaderBoardArray[request.lbType], "cache");
        }
    }
}

Routine PD_LeaderBoard::Load(BoardRequest request) {
    const auto isLoaded = std::make_shared<bool>();
    const auto take = [this, request, isLoaded](const std::string& text) {
        if (std::exchange(*isLoaded, true)) return;
        LeaderBoard board;
        board.category = request.lbType;
        board.ConverFromString(text);
        UpdateCacheLB(std::move(board), request.lbType);
        answers.Answer(request.done, leaderBoardArray[request.lbType], Result::Ok);
    };
    const auto takeReply = [take](const std::string& reply) {
        if (!reply.empty() && reply != Result::Timeout) take(reply);
    };
    // Asked into a link that lay dead, the board comes after the relink, late but not lost.
    const auto type = static_cast<uint8_t>(request.lbType);
    client ? RequestAgainAfterRelinks(&DBClient::GetRanking, takeReply, type) : take(MadeUpBoard());

    // The next request's turn comes with this one's answer, or its time-out. Its question waits in the line for this
    // one's reply, or for the client to give up on it, which would otherwise be taken for its own; its time-out runs
    // from its turn all the same.
    const int64_t deadline = Clock::Milliseconds() + PatienceMs;
    while (!*isLoaded && Clock::Milliseconds() < deadline) co_await NextFrame{};
    if (!*isLoaded) answers.Answer(request.done, leaderBoardArray[request.lbType], Result::Timeout);
}

void PD_LeaderBoard::UpdateCacheLB(LeaderBoard board, int lbType) {
    board.isLoaded = true;
    board.lastUpdateTime = DateTime::Now();
    leaderBoardArray.at(lbType) = std::move(board);
    leaderBoardModifyEvent(lbType);
}

}  // namespace PlayerData
