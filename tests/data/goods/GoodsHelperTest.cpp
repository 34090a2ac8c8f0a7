/*
 * Follows a purchase from BuyBudget to the callback that receives its answer. Without a backend
 * the helper asks a local handler and queues the answer for a later frame, which Step runs; with
 * one, the recording backend holds the callback until the test answers. What arrives is appended
 * to heard as text, so both the answers and their order can be compared.
 */
#include "data/goods/GoodsHelper.h"

#include "engine/core/Strings.h"
#include "support/AppTest.h"

using GoodsBook::BudgetInfo;
using GoodsBook::BudgetPtr;
using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the latest callback instead of running it, so a test has to answer one purchase before the
// next overwrites it.
class RecordingBudgetBackend : public Component, public BudgetBackend {
public:
    void InAppPurchase(int32_t budgetID, Callback<std::string> done) override {
        asked.push_back(budgetID);
        answer = std::move(done);
    }

    std::vector<int32_t> asked;
    Callback<std::string> answer;
    COMPONENT(RecordingBudgetBackend, Component)
};
DEFINE_COMPONENT(RecordingBudgetBackend)

namespace {

constexpr int32_t Trial = GoodsHelper::ID_TrialCarry;

class GoodsHelperTest : public AppTest {
protected:
    GoodsHelperTest() {
        helper->BuyBudgetEvent.Add(
            Unowned, [this](int32_t id, std::string answer) { heard.push_back(Format("event {0} {1}", id, answer)); });
    }

    // Init alone picks up a backend already in the scene, as the online tests rely on. Reset then
    // sets it explicitly, with an empty reference for offline play.
    void Start(Ref<Component> backend = {}) {
        helper->Init();
        helper->Reset(backend);
    }

    void Buy(int32_t id) {
        helper->BuyBudget(id, {Unowned, [this](BudgetPtr budget, std::string answer) {
                                   heard.push_back(Format("{0} {1}", budget ? budget->ID : -1, answer));
                               }});
    }

    int32_t BuyNumbered(int32_t id) {
        return helper->BuyBudget(id, {Unowned, [this](int32_t request, BudgetPtr, std::string answer) {
                                          heard.push_back(Format("#{0} {1}", request, answer));
                                      }});
    }

    Ref<GoodsHelper> helper = GoodsHelper::Instance();
    std::vector<std::string> heard;
};

TEST_F(GoodsHelperTest, OfflineAnswersComeFromTheLocalCheckOneAFrame) {
    Start();
    // The local check runs during the call: this answer stays faild although the handler says ok
    // by the time it is delivered.
    EXPECT_EQ(BuyNumbered(Trial), 1);
    *GoodsHelper::excuteBudgetHandler = [](const BudgetInfo&) { return "ok"; };
    Buy(Trial);
    EXPECT_THAT(heard, IsEmpty());
    Step();
    EXPECT_THAT(heard, ElementsAre("#1 faild"));
    Step(2);
    EXPECT_THAT(heard, ElementsAre("#1 faild", "1004 ok"));

    Buy(Trial);
    // Reset drops the queued answer, so the count stays at two.
    helper->Reset({});
    Step(2);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(GoodsHelperTest, OnlineTheBackendDecidesButNeverSeesAnUnknownId) {
    const auto backend = SceneObject::Create("Backend")->Add<RecordingBudgetBackend>();
    helper->Init();
    Buy(77);
    Buy(Trial);
    backend->answer("not enough coin");
    BuyNumbered(Trial);
    backend->answer("ok");
    Step(5);
    // Budget 77 is answered with a null budget and isn't sent to the backend. It still takes a
    // request number, which makes the last purchase number 3; that numbered purchase raises no
    // event.
    EXPECT_THAT(backend->asked, ElementsAre(Trial, Trial));
    EXPECT_THAT(heard, ElementsAre("-1 faild", "1004 not enough coin", "event 1004 not enough coin", "#3 ok"));
}

// The player data resets the helper when it changes account or mode: what the old backend answers later belongs to
// nobody now, and must not be granted to the new player.
TEST_F(GoodsHelperTest, AnAnswerThatArrivesAfterAResetIsDropped) {
    const auto backend = SceneObject::Create("Backend")->Add<RecordingBudgetBackend>();
    helper->Init();
    Buy(Trial);
    const Callback<std::string> oldAnswer = backend->answer;
    // The same backend is set again, so the old answer has to be recognised by the reset and not
    // by its sender.
    helper->Reset(backend);
    oldAnswer("ok");
    Step(3);
    EXPECT_THAT(heard, IsEmpty());

    Buy(Trial);
    backend->answer("ok");
    Step(3);
    EXPECT_THAT(heard, ElementsAre("1004 ok", "event 1004 ok"));
}

TEST_F(GoodsHelperTest, AnAnswerThatThrowsRunsOnce) {
    Start();
    ExpectError("broken screen");
    int calls = 0;
    helper->BuyBudget(Trial, {Unowned, [&](BudgetPtr, std::string) {
                                  ++calls;
                                  throw std::runtime_error{"broken screen"};
                              }});
    // Queued behind the throwing callback, this one must still be answered, and the further frames
    // mustn't run the first again.
    Buy(Trial);
    Step(4);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(heard, ElementsAre("1004 faild"));
}

TEST_F(GoodsHelperTest, AFailedStartLeavesNothingAndCanBeRepeated) {
    WriteAsset("goodsbook_talent.xml", "<Store><Budget/></Store>");
    EXPECT_THROW(helper->Init(), ContentError);
    // The trial budget comes from another book, since it is found below with an empty talent
    // store. Its absence here shows that a failed start leaves no part of the other books behind.
    EXPECT_EQ(helper->GetBudgetInfo(Trial), nullptr);
    EXPECT_EQ(*GoodsBook::BudgetStoreMgr::storeMgr, nullptr);

    WriteAsset("goodsbook_talent.xml", "<Store/>");
    helper->OnInitEvent.Add(Unowned, [this](bool) { heard.push_back("ready"); });
    helper->Init();
    helper->Init();
    Step(3);
    EXPECT_NE(helper->GetBudgetInfo(Trial), nullptr);
    EXPECT_THAT(heard, ElementsAre("ready"));
}

TEST_F(GoodsHelperTest, ABudgetBecomesAPriceAndRewards) {
    BudgetInfo budget;
    budget.incomes = {GoodsBook::GoodsInfo::CreatBySeriliza("CharPeace", "2:20")};
    BoxClipInfo price;
    std::vector<BoxClipInfo> incomes;
    EXPECT_THROW(GoodsHelper::Budget2PBCIInfo(budget, price, incomes), std::invalid_argument);

    budget.outlays = GoodsBook::GoodsInfo::CreatBySeriliza("ruby", "30");
    GoodsHelper::Budget2PBCIInfo(budget, price, incomes);
    // A price is a negative amount, so 30 rubies become -30. The 102 is 100 plus character 2.
    EXPECT_EQ(price, (BoxClipInfo{0, 1, -30}));
    EXPECT_THAT(incomes, ElementsAre(BoxClipInfo{4, 102, 20}));
}

}  // namespace
