#include "WidgetTest.h"
#include "engine/platform/Device.h"
#include "engine/render/Font.h"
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

    // Work that the next picture needs is done in full before it, ahead of what is queued.
    done.clear();
    Graphics::Prepare({Unowned, [&] { done += 'p'; }});
    for (const char work : {'x', 'y'}) Graphics::BeforeNextPicture({Unowned, [&done, work] { done += work; }});
    Graphics::Capture();
    EXPECT_EQ(done, "xyp");

    // Prepared ahead, as the window prepares the next picture before it shows the last, a picture does it then.
    done.clear();
    Graphics::BeforeNextPicture({Unowned, [&done] { done += 'n'; }});
    Graphics::PrepareFrame();
    EXPECT_EQ(done, "n");
}

// An app that draws nothing, as a bot's or a soak's, does not gather work for ever: what is asked for again while it
// waits is not queued again, and the lapsed work of screens that come and go, as those of one match after another, is
// dropped now and then. What is still wanted is done once pictures come.
TEST_F(PreparingTest, WorkAskedForAgainWhileNothingIsDrawnStaysBounded) {
    Build(R"(<Object name="Owner"/>)");
    ASSERT_FALSE(Graphics::IsAvailable());
    const Sprite icon = Sprite::Parse("Icons/close"), emoji = Sprite::Parse("emoji:🐣");
    const auto ask = [&](const Owner& owner) {
        Font::Prepare(owner, U"Hen 42", false, 30);
        Font::Prepare(owner, U"42", false, 30, 2);
        icon.Prepare(owner, {64, 64});
        emoji.Prepare(owner, {64, 64});
    };
    constexpr size_t Asked = 6 + 2 + 2;  // Glyphs, outlined glyphs and pictures.
    for (int match = 0; match < 2000; ++match) {
        const Ref<SceneObject> screen = Spawn(R"(<Object name="Screen"/>)");
        ask(screen);
        if (match == 0) {
            EXPECT_EQ(Graphics::PreparationsWaiting(), Asked);
        }
        DestroyNow(screen);
    }
    EXPECT_LE(Graphics::PreparationsWaiting(), 4096 + Asked) << "lapsed work is dropped";

    const Ref<SceneObject> owner = canvas->Child("Owner");
    ask(owner);
    const size_t waiting = Graphics::PreparationsWaiting();
    for (int repeat = 0; repeat < 1000; ++repeat) ask(owner);
    EXPECT_EQ(Graphics::PreparationsWaiting(), waiting) << "a repeat queues nothing";

    for (int picture = 0; picture < 10 && !icon.HasTextureAt({64, 64}); ++picture) {
        Step();
        Graphics::Capture();
    }
    EXPECT_TRUE(icon.HasTextureAt({64, 64}));
    EXPECT_TRUE(emoji.HasTextureAt({64, 64}));
    EXPECT_EQ(Graphics::PreparationsWaiting(), 0);
    // Once made, a picture or a glyph is not asked for again.
    ask(owner);
    EXPECT_EQ(Graphics::PreparationsWaiting(), 0);
}

// A screen that is not shown yet has its pictures drawn at the size that they will be shown at, so that its first
// picture finds them, also where a parent's rectangle stretches them; one stretched in a rectangle of no size is left
// to its picture.
TEST_F(PreparingTest, HiddenImagesOfAKnownSizeAreDrawnAhead) {
    Build(R"(<Object name="Panel" active="false">
               <Image name="Fixed" sprite="Icons/close" size="120 120"/>
               <Image name="Emoji" sprite="emoji:🐔" size="64 64"/>
               <Image name="Stretched" sprite="Icons/back" anchor="fill"/>
               <Object name="Box" size="90 40">
                 <Image name="Inner" sprite="emoji:🐣" anchor="fill" margin="5 5 5 5" preserveAspect="true"/>
               </Object>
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
    EXPECT_TRUE(sprite("Box/Inner").HasTextureAt({30, 30})) << "as it fits the box";

    const TexturePtr ahead = sprite("Fixed").TextureAt({120, 120});
    canvas->Child("Panel")->SetActive(true);
    Graphics::Capture();
    EXPECT_EQ(sprite("Fixed").TextureAt({120, 120}), ahead);
}

// Once a portrait has been drawn, one of a size whose sides are powers of two meets no new state either: the first
// picture has the driver ready for both kinds of resolve.
TEST_F(PreparingTest, APortraitOfAnotherSizeMeetsNoNewState) {
    Build(R"(<Object name="Panel">
               <Image name="First" sprite="model:Yard/HenPortrait" size="38 38"/>
               <Image name="Icon" sprite="Icons/close" size="64 64" pos="60 0"/>
               <Image name="Later" sprite="model:Yard/HenPortrait" size="64 64" pos="0 60" active="false"/>
             </Object>)");
    Graphics::Capture();
    EXPECT_GT(Graphics::LastFrame().statesMet, 0);
    canvas->Child("Panel/Later")->SetActive(true);
    Graphics::Capture();
    EXPECT_EQ(Graphics::LastFrame().picturesMade, 1);
    EXPECT_EQ(Graphics::LastFrame().statesMet, 0);
}

// The app's first picture readies what a portrait is drawn with, so that the first portrait, made ahead in a slice of
// a few milliseconds as a rule, has nothing compiled for it.
TEST_F(PreparingTest, TheFirstPortraitCompilesNothing) {
    Build(R"(<Object name="Panel">
               <Image name="Icon" sprite="Icons/close" size="38 38"/>
               <Image name="Face" sprite="model:Yard/HenPortrait" size="38 38" active="false"/>
             </Object>)");
    Graphics::Capture();
    canvas->Child("Panel/Face")->SetActive(true);
    Graphics::Capture();
    EXPECT_EQ(Graphics::LastFrame().picturesMade, 1);
    EXPECT_EQ(Graphics::LastFrame().shadersMade, 0);
    EXPECT_EQ(Graphics::LastFrame().statesMet, 0);
}

// A sprite that an image is yet to show, as a result screen's portraits, is drawn at the size of that image within
// its scaled parents; a stretched image cannot tell it.
TEST_F(PreparingTest, ASpriteToComeIsDrawnAtTheSizeOfItsImage) {
    Build(R"(<Object name="Panel" active="false" scale="2 2 1">
               <Image name="Face" size="40 40"/>
               <Image name="Stretched" anchor="fill"/>
             </Object>)");
    const Sprite face = Sprite::Parse("emoji:🐔"), back = Sprite::Parse("Icons/back");
    Widgets::PrepareToShow(Unowned, *canvas->Child<Image>("Panel/Face"), face);
    Widgets::PrepareToShow(Unowned, *canvas->Child<Image>("Panel/Stretched"), back);
    for (int picture = 0; picture < 5; ++picture) Graphics::Capture();
    EXPECT_TRUE(face.HasTextureAt({80, 80}));
    EXPECT_FALSE(face.HasTextureAt({40, 40}));
    EXPECT_FALSE(back.HasTextureAt({200, 200}));
}

// A prefab's template is laid out in no canvas: its root fills the room that it will be made in, so that the pictures
// that the root's rectangle stretches are drawn at the size that they will have.
TEST_F(PreparingTest, ATemplatesPicturesAreDrawnAtTheSizeOfItsRoom) {
    const Ref<SceneObject> made = Spawn(R"(<Object name="Screen" anchor="fill">
                                             <Image name="Back" sprite="emoji:🥚" anchor="fill" margin="20 20 20 20"/>
                                           </Object>)");
    const Sprite back = made->Child<Image>("Back")->sprite;
    Widgets::PrepareToShow(Unowned, made, 1);
    Graphics::Capture();
    EXPECT_FALSE(back.HasTextureAt({160, 160})) << "no room is known";
    Widgets::PrepareToShow(Unowned, made, 1, {.room = {200, 200}});
    Graphics::Capture();
    EXPECT_TRUE(back.HasTextureAt({160, 160}));
}

}  // namespace
