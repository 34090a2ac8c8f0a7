#include "engine/render/Graphics.h"
#include "engine/render/gpu/Gpu.h"
#include "engine/render/gpu/Shader.h"
#include "engine/render/gpu/WarmUp.h"
#include "support/AppTest.h"

namespace {

using Gpu::DrawRecipe;

class WarmUpTest : public AppTest {
protected:
    WarmUpTest() { Graphics::UseOffscreenContext(); }

    static std::vector<DrawRecipe> Recipes(std::initializer_list<std::string_view> lines) {
        std::vector<DrawRecipe> recipes;
        for (const std::string_view line : lines) recipes.push_back(DrawRecipe::Parse(line).value());
        return recipes;
    }
};

constexpr std::string_view Lit =
    "Shaders/Lit 3 alpha front 1 1 colorAndDepth world uVeilMask=other uShadowMap=shadowMap";
constexpr std::string_view Edges = "Shaders/SmoothEdges 0 opaque both 0 0 colorAndDepth painter _MainTex=other";
constexpr std::string_view FlatPixels =
    "Shaders/SmoothEdgesFlat 0 alpha both 0 0 colorAndDepth painter marks _MainTex=other";

TEST_F(WarmUpTest, ARecipeReadsBackAsItWasWrittenAndADamagedOneIsRefused) {
    for (const std::string_view line : {Lit, Edges, FlatPixels}) EXPECT_EQ(DrawRecipe::Parse(line)->Line(), line);
    EXPECT_EQ(DrawRecipe::Parse(FlatPixels)->state.stencil, Gpu::Stencil::marks);
    for (const std::string_view damaged :
         {"", "Shaders/Lit 3 alpha front 1 1 colorAndDepth", "Shaders/Lit x alpha front 1 1 colorAndDepth world",
          "Shaders/Lit 3 glue front 1 1 colorAndDepth world", "Shaders/Lit 3 alpha front 2 1 colorAndDepth world",
          "Shaders/Lit 3 alpha front 1 1 window world", "Shaders/Lit 3 alpha front 1 1 color world uVeilMask",
          "Shaders/Lit 3 alpha front 1 1 color world uVeilMask=huge",
          "Shaders/Lit 3 alpha front 1 1 color world marked uVeilMask=other"}) {
        EXPECT_FALSE(DrawRecipe::Parse(damaged)) << damaged;
    }
}

// The threads draw in contexts of their own, so the main one counts nothing of it; each state is drawn in once, and a
// shader that is no more is passed over.
TEST_F(WarmUpTest, TheThreadsDrawEachStateOnceApartFromTheMainContext) {
    Graphics::Capture();
    const Graphics::FrameStats before = Gpu::Stats();
    {
        Gpu::WarmUp warmUp{Recipes({Lit, "Shaders/Gone 0 opaque both 0 0 color world", Edges, FlatPixels, Lit}), 3};
        EXPECT_TRUE(warmUp.Await(std::chrono::minutes{1}));
        EXPECT_TRUE(warmUp.IsDone());
        EXPECT_EQ(warmUp.Drawn(), 4);
    }
    EXPECT_EQ(Gpu::Stats().drawCalls, before.drawCalls);
    EXPECT_EQ(Gpu::Stats().statesMet, before.statesMet);
    Graphics::Capture();
}

// On a busy machine the threads that yield to all others trickle, or make no headway at all, each with the recipe that
// it has taken: the picture that waits for them has its own processor draw them all meanwhile, and waits for none.
TEST_F(WarmUpTest, AWaitIsNotHeldByThreadsThatTheMachineLeavesNoTime) {
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    const auto heldUntilTheWaitIsOver = [&] {
        std::unique_lock lock{mutex};
        released.wait(lock, [&] { return isReleased; });
    };
    Gpu::WarmUp warmUp{Recipes({Lit, "Shaders/Gone 0 opaque both 0 0 color world", Edges, Lit}), 2,
                       heldUntilTheWaitIsOver};
    EXPECT_TRUE(warmUp.Await(std::chrono::minutes{1}));
    EXPECT_TRUE(warmUp.IsDone());
    EXPECT_EQ(warmUp.Drawn(), 3);
    {
        const std::scoped_lock lock{mutex};
        isReleased = true;
    }
    released.notify_all();
}

// Asked to stop, it ends after the draws under way; the app may end at once.
TEST_F(WarmUpTest, AWarmUpStopsAfterTheDrawsUnderWay) {
    std::vector<DrawRecipe> many;
    for (int copy = 0; copy < 50; ++copy) many.push_back(*DrawRecipe::Parse(Lit));
    Gpu::WarmUp warmUp{many, 2};
    warmUp.Stop();
    Graphics::Capture();
}

// Where there is a context it starts at once, without waiting for a picture.
TEST_F(WarmUpTest, ItStartsAtOnceWhereThereIsAContext) {
    if (!Gpu::WarmUp::ReachesTheMainContext()) GTEST_SKIP() << "the driver's disk cache is switched off here";
    Graphics::WarmUp("Shaders/MatchStates");
    EXPECT_TRUE(Graphics::WarmingUp().started);
}

// The driver's disk cache is the only way by which its code reaches the main context.
TEST_F(WarmUpTest, ItReadiesNothingWhereTheDriverKeepsNoDiskCache) {
    setenv("MESA_SHADER_CACHE_DISABLE", "True", true);
    Graphics::WarmUp("Shaders/MatchStates");
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    EXPECT_FALSE(Graphics::WarmingUp().started);
    EXPECT_FALSE(Graphics::IsWarmingUp());
}

// The states readied ahead are those of pictures, and the driver finds a state's code again only in a program that has
// built none yet: the screen's programs, which the title and the lobby have built code for, stay apart from theirs.
TEST_F(WarmUpTest, TheScreenAndThePicturesDrawWithProgramsOfTheirOwn) {
    const Material material = Material::Parse("Materials/Widget");
    const auto programOnto = [&](const TexturePtr& target) {
        Gpu::BindTarget(target);
        return Gpu::Shader::Use(material).Program();
    };
    const unsigned onScreen = programOnto(nullptr), inPicture = programOnto(Texture::RenderTarget({4, 4}, false));
    EXPECT_NE(onScreen, inPicture);
    EXPECT_EQ(programOnto(Texture::RenderTarget({8, 8}, true)), inPicture);
    EXPECT_EQ(programOnto(nullptr), onScreen);
}

}  // namespace
