#include "WidgetTest.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/widgets/Image.h"

namespace {

class PreparingTest : public WidgetTest {
protected:
    PreparingTest() { Screen::SetSize({200, 200}); }
};

// Work is done before pictures only, in its order, and dropped once its owner has gone.
TEST_F(PreparingTest, WorkWaitsForAPictureAndLapsesWithItsOwner) {
    Build(R"(<Object name="Owner"/>)");
    const Ref<SceneObject> owner = canvas->Child("Owner");
    std::string done;
    Graphics::Prepare({Unowned, [&] { done += 'a'; }});
    Graphics::Prepare({owner, [&] { done += 'b'; }});
    Graphics::Prepare({Unowned, [&] { done += 'c'; }});
    Step(3);
    EXPECT_EQ(done, "");
    DestroyNow(owner);
    for (int picture = 0; picture < 3; ++picture) Graphics::Capture();
    EXPECT_EQ(done, "ac");
}

// A screen that is not shown yet has its pictures drawn at the size that they will be shown at, so that its first
// picture finds them; a stretched one is left to its picture.
TEST_F(PreparingTest, HiddenImagesOfAFixedSizeAreDrawnAhead) {
    Build(R"(<Object name="Panel" active="false">
               <Image name="Fixed" sprite="Icons/close" size="120 120"/>
               <Image name="Emoji" sprite="emoji:🐔" size="64 64"/>
               <Image name="Stretched" sprite="Icons/back" anchor="fill"/>
             </Object>)");
    const auto sprite = [&](std::string_view name) {
        return canvas->Child<Image>("Panel/" + std::string{name})->sprite;
    };
    Widgets::PrepareToShow(Unowned, canvas, 1);
    EXPECT_FALSE(sprite("Fixed").HasTextureAt({120, 120}));
    for (int picture = 0; picture < 10; ++picture) {
        Step();
        Graphics::Capture();
    }
    EXPECT_TRUE(sprite("Fixed").HasTextureAt({120, 120}));
    EXPECT_TRUE(sprite("Emoji").HasTextureAt({64, 64}));
    EXPECT_FALSE(sprite("Stretched").HasTextureAt({200, 200}));

    const TexturePtr ahead = sprite("Fixed").TextureAt({120, 120});
    canvas->Child("Panel")->SetActive(true);
    Graphics::Capture();
    EXPECT_EQ(sprite("Fixed").TextureAt({120, 120}), ahead);
}

}  // namespace
