// What the HUD tells a player who does not yet know the game.
#include "data/tables/DataChar.h"
#include "data/text/DataLang.h"
#include "match/world/objects/G_SceneGear.h"
#include "support/LayoutCheck.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/match/HudTest.h"
#include "ui/match/controls/SkillTip.h"
#include "ui/rooms/overlays/Panel_EscTime.h"

namespace {

using Telling = HudTest;

constexpr std::string_view Banner = "PublicPanel/PanelEscTime/Show/Back/Title";

constexpr std::string_view Prompt = "Show/Prompt/Line/Text";
constexpr std::string_view Tip = "Input/ConRight/Tip", TipText = "Input/ConRight/Tip/Text";
constexpr int Finger = 0;

std::string Described(const DataSkill::SkillInfo& skill) {
    return Lang(LangGroup::charT, skill.info);
}

// The banner announces it, and the prompt keeps saying it for as long as the phase lasts.
TEST_F(Telling, TheEscapePhaseIsAnnouncedWhenTheClockRunsOutAndStaysSaid) {
    for (const CharType type : {CharType::hen, CharType::person}) {
        StartMatch({{type}});
        level->gameTimeMax = level->GetSTimeToFloat() + 2;
        Wait(1);
        EXPECT_FALSE(level->IsEscTime());
        EXPECT_THAT(TextOf(Prompt), testing::Not(testing::HasSubstr("Time is up")));
        Wait(2);
        ASSERT_TRUE(level->IsEscTime());
        EXPECT_TRUE(Root().panelEscTime->IsOpen());
        EXPECT_THAT(TextOf(Banner), testing::StartsWith("Time is up!"));
        Picture(Format("hud-escape-phase-{0}", EnumName(type)));
        Wait(30);
        EXPECT_FALSE(Root().panelEscTime->IsOpen());
        EXPECT_THAT(TextOf(Prompt), testing::StartsWith("Time is up"));
        Picture(Format("hud-escape-phase-later-{0}", EnumName(type)));
    }
}

// Every button that a character has explains its skill when the mouse rests on it, or a finger holds it; the key that
// works it does not, or holding it down to open a gear would cover the screen.
TEST_F(Telling, ASkillButtonExplainsItselfToTheMouseAndTheFingerButNotToItsKey) {
    for (const CharType type : AllCharTypes) {
        StartMatch({{type}});
        auto usable = DataChar::Instance().GetCharSkillByType(type);
        std::erase_if(usable, [](const DataSkill::SkillInfo& skill) { return skill.type == SkillType::passive; });
        int explained = 0;
        for (int slot = 0; slot < 4; ++slot) {
            const std::string button = Format("Input/ConRight/Skill{0}", slot);
            if (!Shows(button)) continue;
            Input::Feed::PointerMove(Input::MousePointer, CentreOf(button));
            Wait(0.2f);
            EXPECT_FALSE(Shows(Tip)) << "at once";
            Wait(0.4f);
            ASSERT_TRUE(Shows(Tip)) << EnumName(type) << " " << slot;
            const std::string name = TextOf(button + "/Name");
            EXPECT_THAT(TextOf(TipText), testing::StartsWith(name + "  ")) << EnumName(type);
            EXPECT_THAT(TextOf(TipText), testing::HasSubstr(Described(usable.at(slot)))) << EnumName(type);
            if (slot == 0 && type == CharType::hen) Picture("hud-skill-tip");
            Input::Feed::PointerMove(Input::MousePointer, {1, 1});
            Step();
            EXPECT_FALSE(Shows(Tip));
            ++explained;
        }
        EXPECT_GE(explained, 3) << EnumName(type);
    }
    const Vec2 peck = CentreOf("Input/ConRight/Skill0");
    Input::Feed::PointerDown(Finger, peck);
    Wait(0.8f);
    EXPECT_TRUE(Shows(Tip)) << "a long press";
    Input::Feed::PointerUp(Finger, peck);
    Step();
    EXPECT_FALSE(Shows(Tip));
    Input::Feed::KeyDown(Key::Space);
    Wait(1.5f);
    EXPECT_FALSE(Shows(Tip)) << "a held key";
    Input::Feed::KeyUp(Key::Space);
}

// Where players crowd at a gear, each pin stays on its player and only the names and states step aside: none of them
// lies on another, on the gear's label or on the clock's plate.
TEST_F(Telling, TheOverviewsPinsStayOnTheirPlayersAndOnlyTheLabelsMove) {
    StartMatch({{CharType::hen}});
    const Ref<SceneObject> gear = level->list_gear.front().gear->object;
    PlaceBefore(me, gear, 1.8f);
    for (int index = 0; index < 3; ++index) PlaceBefore(chickens[index], gear, 2.1f + 0.3f * index);
    Drive("key Tab\nwait 0.5");

    const auto pins = Clones("Show/Map/Show/CK");
    ASSERT_EQ(pins.size(), level->ckCtrl.size());
    for (int index = 0; index < Count(pins); ++index) {
        const Vec2 truePlace = Root().WolrdToUIPiont(level->ckCtrl[index]->Position(), {});
        EXPECT_LT(Distance(pins[index]->AnchoredPosition(), truePlace), 1.0f) << index;
    }
    std::vector<std::string> clashes;
    std::ranges::copy_if(
        LayoutFaults(Part("Show/Map/Show")), std::back_inserter(clashes), [](const std::string& fault) {
            return Contains(fault, "/Title") || Contains(fault, "/Text") || Contains(fault, "TimePlate");
        });
    EXPECT_THAT(clashes, testing::IsEmpty());
    Picture("hud-overview-pins");
}

// The pick screen explains every skill of every character, in each language.
TEST_F(Telling, ThePickScreenDescribesEverySkillInEveryLanguage) {
    std::map<CharType, std::string> english;
    for (const auto language :
         {DataLang::LangType::english, DataLang::LangType::chinese, DataLang::LangType::chinaTrad}) {
        DataLang::SetLanguage(language);
        for (const CharType type : AllCharTypes) {
            const std::string tip = UISkin::SkillsOf(type);
            const auto skills = DataChar::Instance().GetCharSkillByType(type);
            ASSERT_GE(skills.size(), 3u) << EnumName(type);
            for (const auto& skill : skills) {
                EXPECT_FALSE(Described(skill).empty()) << EnumName(type) << " " << skill.info;
                EXPECT_THAT(tip, testing::HasSubstr(Text::Escape(Described(skill))));
            }
            if (language == DataLang::LangType::english) {
                english[type] = tip;
            } else {
                EXPECT_NE(tip, english[type]) << "untranslated: " << EnumName(type);
            }
        }
    }
}

}  // namespace
