// What the HUD tells a player who does not yet know the game.
#include <ranges>

#include "data/tables/DataChar.h"
#include "data/text/DataLang.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/summons/G_Trap.h"
#include "support/LayoutCheck.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/match/HudParts.h"
#include "ui/match/HudTest.h"
#include "ui/match/controls/SkillTip.h"
#include "ui/rooms/overlays/Panel_EscTime.h"

namespace {

class Telling : public HudTest {
protected:
    // Each thing has one pin of that template within a unit of where the overview's camera sees it.
    static void ExpectPinsAt(std::string_view path, const std::vector<Vec3>& places) {
        SCOPED_TRACE(path);
        AsPictured();
        const auto pins = Clones(path);
        ASSERT_FALSE(places.empty());
        ASSERT_EQ(pins.size(), places.size());
        for (const Vec3& place : places) {
            const Vec2 truePlace = Root().WolrdToUIPiont(place, {});
            const auto nearest = std::ranges::min(pins | std::views::transform([&](const Ref<SceneObject>& pin) {
                                                      return Distance(pin->AnchoredPosition(), truePlace);
                                                  }));
            EXPECT_LT(nearest, 1.0f);
        }
    }

    // The gears that the player knows of.
    std::vector<Vec3> GearsKnown() const {
        std::vector<Vec3> places;
        for (int index = 0; index < Count(level->list_gear); ++index) {
            if (!me->IsChicken() || level->gearShow.at(index))
                places.push_back(level->list_gear[index].gear->object->Position());
        }
        return places;
    }
};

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

// The red sign over the player's own character plays while the other side is shown where it is, and the prompt says
// what it means. In the escape phase he sniffs them out for the rest of the match: the sign shows only beside the
// banner that says so.
TEST_F(Telling, TheSignOverThePlayersOwnCharacterSaysThatTheOtherSideSeesIt) {
    const auto signPlays = [](const Character& character) {
        const Ref<SceneObject> sign = character->object->FindDeep("Found");
        return sign && sign->Require<ParticleSystem>()->IsPlaying();
    };
    StartMatch({{CharType::hen}});
    Wait(1);
    EXPECT_FALSE(signPlays(me));
    hunter->Net_SetCheakLm(level->GetSTime());  // He sniffs the chickens out.
    Wait(0.5f);
    EXPECT_TRUE(signPlays(me));
    EXPECT_EQ(TextOf(Prompt), "The hunter can see where you are! Get out of sight");
    Picture("hud-seen-chicken");
    Wait(hunter->lmCheakTime + 1);
    EXPECT_FALSE(signPlays(me));
    EXPECT_NE(TextOf(Prompt), "The hunter can see where you are! Get out of sight");

    level->gameTimeMax = level->GetSTimeToFloat() + 1;
    Wait(2);
    ASSERT_TRUE(level->IsEscTime());
    ASSERT_TRUE(Root().panelEscTime->IsOpen());
    hunter->Net_SetCheakLm(level->GetSTime());
    Wait(0.5f);
    EXPECT_TRUE(signPlays(me)) << "beside the banner";
    Wait(30);
    ASSERT_FALSE(Root().panelEscTime->IsOpen());
    Wait(3);
    EXPECT_FALSE(signPlays(me)) << "after the banner";
    EXPECT_THAT(TextOf(Prompt), testing::StartsWith("Time is up"));

    StartMatch({{CharType::person}});
    Wait(1);
    chickens.front()->Net_SetCheakLm(level->GetSTime());  // A chicken's skill shows them the hunter.
    Wait(0.5f);
    EXPECT_TRUE(signPlays(me));
    EXPECT_EQ(TextOf(Prompt), "The chickens can see where you are");
    Picture("hud-seen-hunter");
    Wait(chickens.front()->cS1ShowLmTime + 1);
    EXPECT_FALSE(signPlays(me));
    EXPECT_EQ(TextOf(Prompt), "Hit a chicken twice to knock it down");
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
    level->CKLookAtGear(0);
    Drive("key Tab\nwait 0.5");
    AsPictured();

    const auto pins = Clones("Show/Map/Show/CK");
    ASSERT_EQ(pins.size(), level->ckCtrl.size());
    for (int index = 0; index < Count(pins); ++index) {
        const Vec2 truePlace = Root().WolrdToUIPiont(level->ckCtrl[index]->Position(), {});
        EXPECT_LT(Distance(pins[index]->AnchoredPosition(), truePlace), 1.0f) << index;
    }
    ExpectPinsAt("Show/Map/Show/Gear", GearsKnown());
    std::vector<std::string> clashes;
    std::ranges::copy_if(
        LayoutFaults(Part("Show/Map/Show")), std::back_inserter(clashes), [](const std::string& fault) {
            return Contains(fault, "/Title") || Contains(fault, "/Text") || Contains(fault, "TimePlate");
        });
    EXPECT_THAT(clashes, testing::IsEmpty());
    Picture("hud-overview-pins");

    // A gear just under the clock's plate keeps its pin there, and its name below the plate.
    const Ref<SceneObject> plate = Part("Show/Map/Show/TimePlate");
    const Vec2 space = Part("Show/Map/Show")->Size();
    const Vec2 belowPlate{space.x / 2 + plate->AnchoredPosition().x,
                          space.y + plate->AnchoredPosition().y - plate->Size().y - 40};
    gear->SetPosition(WorldUnder(belowPlate, gear->Position()));
    Wait(0.2f);
    ExpectPinsAt("Show/Map/Show/Gear", GearsKnown());
    const auto shown = Clones("Show/Map/Show/Gear");
    for (const Ref<SceneObject> pin : shown) {
        for (const std::string_view label : {"Title", "Text"}) {
            EXPECT_FALSE(Widgets::ScreenRect(pin->Child(label)).Overlaps(Widgets::ScreenRect(plate))) << label;
        }
    }
    Picture("hud-overview-gear-by-the-clock");
}

// Each player's name lies beside that player's pin, also once the player has walked away from where the match
// began, for the hunter and for a chicken who sees the hunter.
TEST_F(Telling, TheOverviewsNamesLieBesideTheirPins) {
    const auto expectBeside = [&](std::string_view path) {
        SCOPED_TRACE(path);
        const auto pins = Clones(path);
        ASSERT_FALSE(pins.empty());
        for (const Ref<SceneObject>& pin : pins) {
            const Vec2 disc = Widgets::ScreenRect(pin).Center();
            const Rect name = Widgets::ScreenRect(pin->Child("Title"));
            // The name's nearest edge lies right by the pin's disc, also in a crowd of five: within 24 px on a screen
            // 768 high, a little more than the gap between a pin and its name.
            const Vec2 nearest = glm::clamp(disc, name.min, name.Max());
            const Rect discRect = Widgets::ScreenRect(pin->Child("Back"));
            const float reach = 0.5f * std::min(discRect.size.x, discRect.size.y) +
                                24.0f * static_cast<float>(Screen::Height()) / 768.0f;
            EXPECT_LE(Distance(nearest, disc), reach) << pin->name << " at " << disc.x << "," << disc.y
                                                      << ", its name at " << name.Center().x << "," << name.Center().y;
        }
    };
    for (const CharType type : {CharType::person, CharType::hen}) {
        SCOPED_TRACE(EnumName(type));
        StartMatch({{type}});
        Drive("key Tab\nwait 0.5\nkey Tab\nwait 0.3");  // Seen once from the start.
        Place(hunter, open);
        for (int index = 0; index < Count(chickens); ++index) {
            Place(chickens[index], open + Axis::Right * (6.0f * static_cast<float>(index + 1)));
        }
        if (type != CharType::person) Root().ShowLmPos(5);
        Drive("wait 0.3\nkey Tab\nwait 0.5");
        expectBeside("Show/Map/Show/LM");
        if (type == CharType::hen) expectBeside("Show/Map/Show/CK");
        Picture(Format("hud-overview-names-{0}", EnumName(type)));
    }
}

// Every other thing that the overview shows has its pin where the thing is, for a chicken and for the hunter.
TEST_F(Telling, TheOverviewsThingsArePinnedWhereTheyAre) {
    StartMatch({{CharType::engineer, 4}});
    level->list_obs.front().hp = 0;  // Broken: this engineer is shown where to mend it.
    Root().ShowLmPos(5);
    for (const int index : {0, 2}) level->CKLookAtGear(index);
    Drive("key Tab\nwait 0.5");
    ExpectPinsAt("Show/Map/Show/LM", {hunter->Position()});
    ExpectPinsAt("Show/Map/Show/Gear", GearsKnown());
    std::vector<Vec3> doors, piles;
    for (const auto& door : level->list_door) doors.push_back(door.door->object->Position());
    for (const Ref<G_BoomGroup>& pile : Scene::FindAll<G_BoomGroup>()) piles.push_back(pile->object->Position());
    ExpectPinsAt("Show/Map/Show/Door", doors);
    ASSERT_FALSE(piles.empty());
    ExpectPinsAt("Show/Map/Show/Boom", piles);
    ExpectPinsAt("Show/Map/Show/Repair", {level->list_obs.front().obs->object->Position() + Hud::ObstacleMarkerLift});
    Picture("hud-overview-things");

    StartMatch({{CharType::hunter, 4}});
    Place(me, open);
    Drive("key Q\nwait 3\nkey Tab\nwait 0.5");
    const Ref<G_Trap> trap = Scene::Find<G_Trap>();
    ASSERT_TRUE(trap);
    ExpectPinsAt("Show/Map/Show/Trap", {trap->object->Position()});
    ExpectPinsAt("Show/Map/Show/LM", {me->Position()});
    ExpectPinsAt("Show/Map/Show/Gear", GearsKnown());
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
