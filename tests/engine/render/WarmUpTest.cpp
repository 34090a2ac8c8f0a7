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

TEST_F(WarmUpTest, ARecipeReadsBackAsItWasWrittenAndADamagedOneIsRefused) {
    for (const std::string_view line : {Lit, Edges}) EXPECT_EQ(DrawRecipe::Parse(line)->Line(), line);
    for (const std::string_view damaged :
         {"", "Shaders/Lit 3 alpha front 1 1 colorAndDepth", "Shaders/Lit x alpha front 1 1 colorAndDepth world",
          "Shaders/Lit 3 glue front 1 1 colorAndDepth world", "Shaders/Lit 3 alpha front 2 1 colorAndDepth world",
          "Shaders/Lit 3 alpha front 1 1 window world", "Shaders/Lit 3 alpha front 1 1 color world uVeilMask",
          "Shaders/Lit 3 alpha front 1 1 color world uVeilMask=huge"}) {
        EXPECT_FALSE(DrawRecipe::Parse(damaged)) << damaged;
    }
}

// It draws in a context of its own, so the main one counts nothing of it; a shader that is no more is passed over.
TEST_F(WarmUpTest, TheThreadDrawsEachStateApartFromTheMainContext) {
    Graphics::Capture();
    const Graphics::FrameStats before = Gpu::Stats();
    {
        Gpu::WarmUp warmUp{Recipes({Lit, "Shaders/Gone 0 opaque both 0 0 color world", Edges})};
        while (!warmUp.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    EXPECT_EQ(Gpu::Stats().drawCalls, before.drawCalls);
    EXPECT_EQ(Gpu::Stats().statesMet, before.statesMet);
    Graphics::Capture();
}

// Asked to stop, it ends after the draw under way; the app may end at once.
TEST_F(WarmUpTest, AWarmUpStopsAfterTheDrawUnderWay) {
    std::vector<DrawRecipe> many;
    for (int copy = 0; copy < 50; ++copy) many.push_back(*DrawRecipe::Parse(Lit));
    Gpu::WarmUp warmUp{many};
    warmUp.Stop();
    Graphics::Capture();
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
