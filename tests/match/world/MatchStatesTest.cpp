#include <set>

#include "engine/core/Strings.h"
#include "engine/render/Graphics.h"
#include "engine/storage/Resources.h"
#include "support/MatchTest.h"

namespace {

using MatchStatesTest = MatchTest;

// The title readies the draw states of a match on a thread of its own, from the list that the content keeps of them
// (Graphics::WarmUp); a state missing there would be built by the first picture of every match instead. On a failure,
// the lines to add are those named.
TEST_F(MatchStatesTest, TheTitleReadiesEveryStateOfAMatchsFirstPicture) {
    std::set<std::string> listed;
    for (const std::string& line : Split(Resources::LoadText("Shaders/MatchStates").value_or(""), '\n')) {
        if (!line.starts_with('#')) listed.insert(line);
    }
    std::vector<std::string> met;  // In the order of their first draws, in which the list is best kept.
    Graphics::ListNewStates([&met](const std::string& line) { met.push_back(line); });
    StartMatch({{CharType::hen}});
    Graphics::Capture();
    Graphics::ListNewStates({});
    EXPECT_GT(met.size(), 20u);
    for (const std::string& line : met) EXPECT_TRUE(listed.contains(line)) << line;
}

// Straight from the title, the match's first picture waits for the states that are being readied rather than build
// them a second time.
TEST_F(MatchStatesTest, AMatchLoadedStraightFromTheTitleAwaitsTheWarmUp) {
    Graphics::UseOffscreenContext();
    Graphics::WarmUp("Shaders/MatchStates");
    StartMatch({{CharType::hen}});
    EXPECT_TRUE(Graphics::WarmingUp().awaited);
    Graphics::Capture();
    EXPECT_FALSE(Graphics::WarmingUp().awaited);
}

}  // namespace
