#include <gmock/gmock.h>

#include <functional>

#include "match/world/summons/DogData.h"
#include "match/world/summons/G_Dog.h"
#include "match/world/summons/SummonRecords.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

// The other player (the hunter) arrives first, this client (a chicken) second.
const Bytes HunterId = Hex("E9 03 00 00"), MyId = Hex("EA 03 00 00");
constexpr int MyNetId = 1002;
constexpr int32_t CreateDogRes = 162, DogBeginPursuitReq = 163, DogBeginPursuitRes = 164, DogBeginCaptureReq = 165,
                  DogBeginCaptureRes = 166, DogBeginBackReq = 167, DogBeginBackRes = 168, DogBeAtkReq = 169,
                  DogBeAtkRes = 170, DogMoveReq = 171, DogMoveRes = 172, SyncDogHPRes = 174;

// This client as a chicken; the server has given the hunter dog 9.
class DogWireTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        PlayUntilTheMatchRuns();
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(raw->netId).Data()), HunterId);
        ASSERT_EQ(net->Myself().NetId, MyNetId);
        // Processed, id 9, the hunter's, speed 12, at (10, 5), every ability, skin 0.
        peer.Send(1, CreateDogRes, Hex("01 09 00 00 00") + HunterId + Hex("00 00 40 41 00 00 20 41 00 00 A0 40 07 00"));
        Step(3);
        ASSERT_TRUE(net->dogDat);
        dog = net->dogDat;
        ASSERT_EQ(dog->netID, 9);
    }

    std::shared_ptr<DogData> dog;
};

// The connection writes what the dog's actions ask, clearing what only the server fills in.
TEST_F(DogWireTest, RequestsGoOutInTheirForms) {
    const std::vector<RequestCase> cases = {
        // Dog, chased chicken, the dog's place (12.5, 40) in halves.
        {"chase",
         [&] {
             net->DogBeginPursuit({false, 9, MyNetId, {12.5f, 40}});
         },
         DogBeginPursuitReq, Hex("00 09 00 00 00") + MyId + Hex("40 4A 00 51")},
        {"catch, hold and health cleared",
         [&] {
             net->DogBeginCapture({false, 9, MyNetId, 2.5f, 2, 0});
         },
         DogBeginCaptureReq, Hex("00 09 00 00 00") + MyId + Hex("00 00 00 00 00 00 00 00 00")},
        {"end of the bite",
         [&] {
             net->DogBeginCapture({true, 9, MyNetId, 1, 1, 1});
         },
         DogBeginCaptureReq, Hex("01 09 00 00 00") + MyId + Hex("00 00 00 00 00 00 00 00 01")},
        {"back, held chicken struck",
         [&] {
             net->DogBeginBack({false, 9, DogBackInfo::PreyHit});
         },
         DogBeginBackReq, Hex("00 09 00 00 00 02 00 00 00")},
        // Only the damage, 0.5 s, travels.
        {"struck",
         [&] {
             net->DogBeAtk({true, 9, 1.5f, 0.5f});
         },
         DogBeAtkReq, Hex("00 00 00 00 00 00 00 00 00 00 00 00 3F")},
    };
    ExpectRequests(cases);
}

// News of another dog touches nothing of this one; news of this one applies on the next step.
TEST_F(DogWireTest, AnswersAboutAnotherDogAreDropped) {
    const std::vector<AnswerCase> cases = {
        {"another dog chases", DogBeginPursuitRes, Hex("01 08 00 00 00") + MyId + Hex("40 4A 00 51"),
         [&] { return dog->pursuitPlayer == -1 && dog->state == DogData::Following; }},
        {"the dog chases", DogBeginPursuitRes, Hex("01 09 00 00 00") + MyId + Hex("40 4A 00 51"),
         [&] { return dog->pursuitPlayer == MyNetId && dog->state == DogData::Pursuing; }},
        {"another dog goes back", DogBeginBackRes, Hex("01 08 00 00 00 00 00 00 00"),
         [&] { return dog->state == DogData::Pursuing; }},
        // Caught with 2 s to hold (00 00 00 40), health 2, the lunge.
        {"another dog catches", DogBeginCaptureRes, Hex("01 08 00 00 00") + MyId + Hex("00 00 00 40 02 00 00 00 00"),
         [&] { return dog->capturePlayer == -1; }},
        {"the dog catches", DogBeginCaptureRes, Hex("01 09 00 00 00") + MyId + Hex("00 00 00 40 02 00 00 00 00"),
         [&] { return dog->capturePlayer == MyNetId && dog->captrueDt == 2; }},
        // 1.5 s left (00 00 C0 3F) after 0.5 s (00 00 00 3F).
        {"another dog struck", DogBeAtkRes, Hex("01 08 00 00 00 00 00 C0 3F 00 00 00 3F"),
         [&] { return dog->captrueDt == 2; }},
        {"the dog struck", DogBeAtkRes, Hex("01 09 00 00 00 00 00 C0 3F 00 00 00 3F"),
         [&] { return dog->captrueDt == 1.5f; }},
        {"the dog goes back", DogBeginBackRes, Hex("01 09 00 00 00 00 00 00 00"),
         [&] { return dog->state == DogData::Following; }},
    };
    ExpectAnswersAfter(3, cases);
}

// Two samples in one frame: the last wins, and this client, which does not own the dog, passes it on.
TEST_F(DogWireTest, TheLastSampleOfAFrameWins) {
    peer.Send(1, DogMoveRes, Hex("00 49 00 45 00 00"));  // (10, 5).
    peer.Send(1, DogMoveRes, Hex("00 4A 00 46 00 3C"));  // (12, 6), facing 1.
    Step(2);
    EXPECT_EQ(dog->GetMoveInfo().Pos, (Vec3{12, 0, 6}));
    EXPECT_FLOAT_EQ(dog->GetMoveInfo().Dir.y, 1);
    peer.ClientAt(1).received.clear();
    Wait(0.3f);
    const std::vector<Bytes> samples = Me().Payloads(DogMoveReq);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.back(), Hex("00 4A 00 46 00 3C"));
}

// The news of one frame applies kind by kind, whatever the order it came in: chases before returns, so a return read
// in the same frame as a chase ends it.
TEST_F(DogWireTest, AReturnReadWithAChaseEndsIt) {
    peer.Send(1, DogBeginBackRes, Hex("01 09 00 00 00 00 00 00 00"));
    peer.Send(1, DogBeginPursuitRes, Hex("01 09 00 00 00") + MyId + Hex("40 4A 00 51"));
    Step(3);
    EXPECT_EQ(dog->state, DogData::Following);
}

// The match has one dog: its creation told again, or another dog's while it lives, makes none beside it.
TEST_F(DogWireTest, ASecondCreationMakesNoSecondDog) {
    const Ref<G_Dog> view = G_Dog::GetDogWithNetID(9);
    ASSERT_TRUE(view);
    const Bytes rest = HunterId + Hex("00 00 40 41 00 00 20 41 00 00 A0 40 07 00");
    peer.Send(1, CreateDogRes, Hex("01 09 00 00 00") + rest);
    peer.Send(1, CreateDogRes, Hex("01 08 00 00 00") + rest);
    Step(3);
    EXPECT_EQ(Scene::FindAll<G_Dog>().size(), 1u);
    EXPECT_EQ(G_Dog::GetDogWithNetID(9), view);
    EXPECT_EQ(net->dogDat, dog);
}

// Once the dog's view has gone its record ends: no news reaches it and no samples go out.
TEST_F(DogWireTest, TheDogEndsWithItsView) {
    peer.Send(1, SyncDogHPRes, Hex("00 00 48 42"));  // 50.
    Step(2);
    ASSERT_FLOAT_EQ(dog->hp, 50);
    const Ref<G_Dog> view = G_Dog::GetDogWithNetID(9);
    ASSERT_TRUE(view);
    Destroy(view->object);
    Step(2);
    peer.ClientAt(1).received.clear();
    peer.Send(1, SyncDogHPRes, Hex("00 00 C8 41"));      // 25.
    peer.Send(1, DogMoveRes, Hex("00 4A 00 46 00 00"));  // (12, 6).
    Wait(0.3f);
    EXPECT_FLOAT_EQ(dog->hp, 50);
    EXPECT_NE(dog->GetMoveInfo().Pos, (Vec3{12, 0, 6}));
    EXPECT_TRUE(Me().Payloads(DogMoveReq).empty());
    EXPECT_FALSE(net->dogDat);
}

}  // namespace
