/*
 * Feeds joins, departures, chat lines and state changes straight into a CustomRoom and checks the
 * room's answers, its member list and the events it raises. MakeMember builds the members that
 * OnPlayerJoin takes. Each test, or each row of a table, starts with a new room, so no state
 * passes between cases. Handlers are added to an event before the call that should raise it, and
 * their records are checked right after that call.
 */
#include <gmock/gmock.h>

#include "net/match/rooms/CustomRoom.h"
#include "support/AppTest.h"

using testing::ElementsAre;

namespace {

using Member = CustomRoom::Member;

Member MakeMember(int32_t id, int team, bool host = false, bool ready = false) {
    auto member = std::make_shared<CustomRoom::RoomMember>("", id, host, team);
    member->name = "p" + std::to_string(id);
    member->SetReady(ready);
    return member;
}

class RoomModelTest : public AppTest {};

TEST_F(RoomModelTest, DecidesWhetherTheRoomMayStart) {
    struct Case {
        int hunters, chickens;
        bool othersReady;
        const char* expected;
    };
    // The host is the first member and never ready: its flag does not count.
    const Case cases[] = {
        {1, 4, true, "ok"},
        {1, 2, true, "string_Room_TooFewCK"},
        {0, 3, true, "SearchMatch"},
        {0, 5, true, "string_Room_TooFewLM"},
        {2, 0, true, "string_Room_TooManyLM"},
        {1, 0, true, "SearchMatch"},
        {0, 0, true, "SearchMatch"},
        {1, 4, false, "string_Room_Unready"},
    };
    // The rows {1, 2} and {0, 3} both make a room of three, yet the answers differ, so the split
    // between teams counts as well as the total. The row {0, 0} asks a room that nobody has
    // joined.
    for (const Case& one : cases) {
        const auto room = std::make_shared<CustomRoom>(1, CustomRoom::RoomType::custom);
        int id = 10;
        for (int index = 0; index < one.hunters + one.chickens; ++index, ++id) {
            const bool host = index == 0;
            // With othersReady false only the member at index 1 is unready: for {1, 4} that is id
            // 11, while 12 to 14 are ready. One such member is enough to hold the room back.
            const bool ready = !host && (one.othersReady || index != 1);
            room->OnPlayerJoin(MakeMember(id, index < one.hunters ? 0 : 1, host, ready));
        }
        EXPECT_EQ(room->IsGameReady(), one.expected) << one.hunters << "+" << one.chickens;
    }
}

TEST_F(RoomModelTest, HandsTheRoomToTheFirstOnlineMemberWhenTheHostLeaves) {
    struct Case {
        std::vector<int32_t> online;
        int32_t next;
    };
    // Members join as 7, 9, 5, 3. The order of the online list decides, not the order of joining,
    // and the leaving 7 is passed over: {7, 3, 9} gives 3 although 9 joined earlier. With nobody
    // else online the room still gets a host, here 3.
    const Case cases[] = {{{7, 3, 9}, 3}, {{7, 9, 3}, 9}, {{7}, 3}, {{}, 3}};
    for (const Case& one : cases) {
        const auto room = std::make_shared<CustomRoom>(1, CustomRoom::RoomType::custom);
        for (const int32_t id : {7, 9, 5, 3}) room->OnPlayerJoin(MakeMember(id, 1, id == 7));
        std::vector<int32_t> left;
        room->onPlayerExitEvent.Add(Unowned, [&](CustomRoom::RoomMember& member) { left.push_back(member.memID); });
        room->OnPlayerExit(7, "", one.online);
        EXPECT_THAT(left, ElementsAre(7));
        ASSERT_EQ(room->AllPlayers().size(), 3u);
        // Checks the others too, so that exactly one host remains.
        for (const Member& member : room->AllPlayers()) EXPECT_EQ(member->IsLaird(), member->memID == one.next);
    }
}

TEST_F(RoomModelTest, ShowsAChatLineOnceWhetherItCameDirectOrRelayed) {
    const auto room = std::make_shared<CustomRoom>(1, CustomRoom::RoomType::custom);
    room->OnPlayerJoin(MakeMember(4, 1));
    std::vector<std::string> shown;
    room->onRevicedMsgEvent.Add(Unowned,
                                [&](CustomRoom::RoomMember&, const std::string& text) { shown.push_back(text); });
    room->OnRecivedChatMsg(4, "hi", 1);
    // Same sender and same message id 1, so it is dropped; the later line passes with id 2.
    room->OnRecivedChatMsg(4, "hi", 1);
    room->OnRecivedChatMsg(99, "from nobody", 1);
    room->OnRecivedChatMsg(4, "again", 2);
    EXPECT_THAT(shown, ElementsAre("hi", "again"));
}

TEST_F(RoomModelTest, IgnoresWhatIsSaidOfAnUnknownMember) {
    const auto room = std::make_shared<CustomRoom>(1, CustomRoom::RoomType::custom);
    room->OnPlayerJoin(MakeMember(4, 1));
    room->OnPlayerJoin(MakeMember(4, 0));  // A second join of the same id changes nothing.
    room->OnPlayerChangedTeam(5, 0);
    room->OnPlayerReady(5, true);
    room->OnMemberBeKick(5);
    room->OnPlayerExit(5, "", {});
    ASSERT_EQ(room->AllPlayers().size(), 1u);
    // Team 1 comes from the first join. A 0 here would mean that the second join, or the change
    // meant for member 5, had reached member 4.
    EXPECT_EQ(room->AllPlayers()[0]->TeamFlag(), 1);
    EXPECT_FALSE(room->AllPlayers()[0]->IsReady());
}

}  // namespace
