/*
 * Starts matches through the HudTest fixture, brings players, gears, bombs and markers to the
 * places where their labels could collide, and then measures what the HUD shows. A test usually
 * goes from StartMatch to Place or Drive, then Wait, then AsPictured, and reads screen positions
 * last, because simulated steps alone leave names and markers where they were. StartMatch is also
 * called inside loops, and whatever is fetched from a match belongs to that round. Widgets are
 * found by their path below the HUD's root: Part gives the one laid out there, and Clones the
 * instances made from it at run time. Several layouts are checked at a wide, a very wide and a
 * nearly square window, since labels clear at one shape can meet at another.
 */
#include "data/text/DataLang.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Image.h"
#include "match/world/body/CharModel.h"
#include "match/world/body/UIPName.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/summons/G_Trap.h"
#include "support/LayoutCheck.h"
#include "ui/framework/UIControl.h"
#include "ui/match/HudMarkers.h"
#include "ui/match/HudTest.h"
#include "ui/match/QuickMSGHelper.h"
#include "ui/match/UIMain.h"
#include "ui/match/UIMap.h"
#include "ui/rooms/overlays/Panel_EscTime.h"
#include "ui/rooms/overlays/Panel_Report.h"

namespace {

using Display = HudTest;

constexpr std::string_view Indicator = "Show/Event/Show/Warning/Info";
constexpr std::string_view DistanceLabel = "Show/Event/Show/Distances/Distance";  // An indicator's, in the same order.
// Tests that count indicators wait this long first, often with half a second more, so that the
// opening hints are gone before they add their own.
constexpr float BombHintSeconds = 3;  // A match begins by pointing at the bombs.

// Fills the HUD with many states at once: a player with changed hit points, a body on a hook, a
// dead chicken, a sent phrase and a skill just used. A fresh match is started after the language
// is set, so its texts come up in that language.
TEST_F(Display, AChaseFitsEveryWindowInEveryLanguage) {
    for (const auto language : {DataLang::LangType::english, DataLang::LangType::chinese}) {
        DataLang::SetLanguage(language);
        StartMatch({{CharType::time, 2}, {CharType::cure}, {CharType::scout}, {CharType::muscle}, {CharType::hunter}});
        Wait(BombHintSeconds);
        FaceOff(hunter, me, 6);
        me->Net_SetCkHP(1, false);
        chickens[1]->RunLearnHook();
        chickens[2]->Net_SetMyDead();
        Root().SendQuickMSG(0, 2);
        Drive("key R\nwait 1.2");
        // The heart and the hit points have to be up before the layout is judged. Without these
        // checks a HUD that had hidden them would leave less to collide and could still pass.
        EXPECT_TRUE(Shows("Show/Main/Heart/Icon"));
        EXPECT_TRUE(Shows("Show/Main/HP"));
        EXPECT_TRUE(LayoutIsSound(Root().object, "hud-chase-" + EnumName(language)));
    }
}

// Over another character, whom the player's walk moves across the screen; placed for a picture alone.
TEST_F(Display, AMarkerSitsOverItsPointInAnyWindow) {
    StartMatch({{CharType::hen}});
    const auto label = Root().ShowInfoOne(true, hunter, DataUI::SInfoType::muRun);
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}}) {
        Screen::SetSize(size);
        AsPictured();
        // This is the reference for both comparisons below: the steps in Drive must leave the
        // label exactly here, and the next picture must move it away.
        const Vec2 placed = label->AnchoredPosition();
        Drive("key D 0.2");
        EXPECT_EQ(label->AnchoredPosition(), placed) << "steps alone, as a run that draws nothing takes them";
        AsPictured();
        EXPECT_NE(label->AnchoredPosition(), placed);
        // The projection's depth is dropped, leaving x and y in pixels. Half a pixel allows for
        // rounding, so a label scaled wrongly for one of the window shapes fails here.
        EXPECT_LT(Distance(Widgets::ToScreen(label), Vec2{Root().cameraNow->WorldToScreen(hunter->Position())}), 0.5f);
    }
}

TEST_F(Display, AChickensMapShowsOnlyWhatItKnows) {
    StartMatch({{CharType::hen}, {CharType::cure}, {CharType::scout}, {CharType::copy}});
    Drive("key Tab\nwait 0.5");
    EXPECT_FALSE(Shows("Show/Main/Show/Time/Text"));
    EXPECT_EQ(Clones("Show/Map/Show/CK").size(), 4u);
    EXPECT_THAT(Clones("Show/Map/Show/LM"), testing::IsEmpty());
    // How many gears the map shows at the start depends on the match, so the number is taken as a
    // base. The assertion makes sure that at least one gear is left to find.
    const size_t known = Clones("Show/Map/Show/Gear").size();
    ASSERT_LT(known, level->list_gear.size());

    // The first gear whose gearShow flag is still false is picked. Looking at one that is known
    // already would add no marker, and the count below would not rise.
    level->CKLookAtGear(IndexOf(level->gearShow, false));
    // The marker is given 5 s. It is still there after the wait of 4 s and gone after 1.1 s more,
    // at about 5.1 s, so both a marker that ends early and one that stays are caught.
    Root().ShowLmPos(5);
    Wait(4);
    EXPECT_EQ(Clones("Show/Map/Show/Gear").size(), known + 1);
    EXPECT_EQ(Clones("Show/Map/Show/LM").size(), 1u);
    Picture("hud-map-chicken");
    Wait(1.1f);
    EXPECT_THAT(Clones("Show/Map/Show/LM"), testing::IsEmpty());
}

TEST_F(Display, TheOverviewFitsEveryWindowInEveryLanguage) {
    for (const auto language : {DataLang::LangType::english, DataLang::LangType::chinese}) {
        DataLang::SetLanguage(language);
        StartMatch({{CharType::time, 2}});
        FaceOff(hunter, me, 6);
        Drive("key Tab\nwait 0.5");
        // Markers go where the players do, over each other too.
        for (const Ref<SceneObject> child : Part("Show/Map/Show")->Children()) {
            // The other markers are scaled to nothing, so that the layout check judges the clock's
            // widgets, whose names begin with Time, against the HUD around them.
            if (!child->name.starts_with("Time")) child->SetLocalScale(0);
        }
        ASSERT_TRUE(Shows("Show/Map/Show/Time"));
        EXPECT_TRUE(LayoutIsSound(Root().object, "hud-overview-" + EnumName(language)));
    }
}

// Gathers three revealed chickens at one gear and reads the faults that concern their markers. The
// player is sent to the open place first, so that its own marker is not part of the crowd.
TEST_F(Display, PlayersWhoMeetAtAGearKeepTheirNamesApartOnTheOverview) {
    StartMatch({{CharType::person}});
    Root().ShowCKPos(1, true);
    const Ref<SceneObject> gear = level->list_gear.front().gear->object;
    Place(me, open);
    // The three stand 1.5, 1.8 and 2.1 units from the gear, close enough for their names to fall
    // on each other on the overview.
    for (int index = 0; index < 3; ++index) PlaceBefore(chickens[index], gear, 1.5f + 0.3f * index);
    Drive("key Tab\nwait 0.5");

    std::vector<std::string> clashes;
    // Faults are texts that name the widgets involved. Keeping those with /CK/ or /LM/ limits the
    // test to the players' markers, so a clash between two other labels does not fail it.
    std::ranges::copy_if(LayoutFaults(Part("Show/Map/Show")), std::back_inserter(clashes),
                         [](const std::string& fault) { return Contains(fault, "/CK/") || Contains(fault, "/LM/"); });
    EXPECT_THAT(clashes, testing::IsEmpty());
    // Still near where they stand.
    const Vec2 gearOnScreen = Widgets::ScreenRect(Clones("Show/Map/Show/Gear").at(0)).Center();
    for (const Ref<SceneObject> marker : Clones("Show/Map/Show/CK")) {
        // Keeping names apart must not be done by flinging the markers away. In a window 720
        // pixels high, a marker may lie up to 288 pixels from the gear.
        EXPECT_LT(Distance(Widgets::ScreenRect(marker).Center(), gearOnScreen), Screen::Size().y * 0.4f);
    }
    Picture("hud-overview-crowd");
}

// Works a gear from four sides while the player's name is in view. The sides matter because the
// name moves with the player, and the gear's title and bar, which sit near the gear, have to give
// way differently.
TEST_F(Display, TheGearsLabelKeepsClearOfThePlayersName) {
    StartMatch({{CharType::scout}});
    const Vec3 gear = level->list_gear.front().gear->object->Position();
    level->Net_UpdateGearHp(0, 45);
    for (const Vec3& side : {Vec3{0, 0, 2.6f}, Vec3{2.4f, 0, 1}, Vec3{2.6f, 0, -0.1f}, Vec3{0, 0, -2.6f}}) {
        Place(me, gear + side);
        // The key is held through the measurement, as the labels are wanted while the gear is
        // being worked. It is released at the end of the round, with a short wait, so that the
        // next side begins afresh.
        Input::Feed::KeyDown(Key::Space);
        Wait(1.5f);
        AsPictured();
        const float name = Root().cameraNow->WorldToScreen(me->Child("PName")->Position()).y;
        for (const char* part : {"Title", "Bar"}) {
            const Rect area = Widgets::ScreenRect(Clones("Show/Event/Show/Scene/Gear").at(0)->Child(part));
            // Only the vertical distance between the middles counts. A bar 20 pixels high, for
            // example, must have its middle more than 30 pixels above or below the name's point.
            EXPECT_GT(std::abs(area.Center().y - name), area.size.y * 1.5f) << part << " at z " << side.z;
        }
        Picture(Format("hud-gear-at-{0}", TruncateToInt(side.z * 10)));
        Input::Feed::KeyUp(Key::Space);
        Wait(0.5f);
    }
}

// Raises a toast by letting the player find a gear, then compares its height on the screen with
// the name's. The player stands in the open place, so that the view is the same for each sample.
TEST_F(Display, AToastKeepsClearOfThePlayersName) {
    StartMatch({{CharType::hen}});
    Place(me, open);
    Wait(1);
    level->CKLookAtGear(IndexOf(level->gearShow, false));
    Wait(0.2f);
    const Ref<SceneObject> toast = UIControl::Instance()->object->Find("PanelDelay/Result")->ChildAt(0);
    // The samples fall at about 0.2, 1.2 and 2.2 s after the find, so a toast that starts clear
    // and drifts onto the name later is caught too.
    for (int sample = 0; sample < 3; ++sample) {
        AsPictured();
        const float name = Root().cameraNow->WorldToScreen(me->Child("PName")->Position()).y;
        const Rect area = Widgets::ScreenRect(toast);
        EXPECT_GT(std::abs(area.Center().y - name), area.size.y) << "after " << sample << " s";
        if (sample == 0) Picture("hud-toast");
        Wait(1);
    }
}

// A gear that a friend begins to open is the friend's find, not the player's.
TEST_F(Display, AGearIsTheFindOfWhoeverWorksAtIt) {
    StartMatch({{CharType::hen}, {CharType::hen}});
    // Joins the texts of whatever toasts are up into one string. The exact comparisons below
    // therefore fail on a leftover toast as well as on wrong wording.
    const auto toast = [] {
        std::string shown;
        for (const Ref<Text> line : UIControl::Instance()->object->Find("PanelDelay/Result")->GetAllInChildren<Text>())
            shown += line->ShownText();
        return shown;
    };
    PlaceBefore(chickens[1], level->list_gear[0].gear->object, 3);
    chickens[1]->UseSkill0();
    // The friend needs some time before the gear counts as found, so the flag is polled for up to
    // 3 s. The short wait after it lets the toast come up.
    ASSERT_TRUE(WaitUntil([&] { return level->gearShow[0]; }, 3));
    Wait(0.2f);
    EXPECT_EQ(toast(), "A friend is opening gear 1. It is now on your map.");
    Picture("hud-friend-gear");
    chickens[1]->UseSkill0End();

    // The first toast has to be gone by now, because its text would otherwise be joined to the
    // second one's. The friend has stopped working, so the next find can be put down to the player
    // alone.
    Wait(3);
    PlaceBefore(me, level->list_gear[1].gear->object, 3);
    me->UseSkill0();
    ASSERT_TRUE(WaitUntil([&] { return level->gearShow[1]; }, 3));
    Wait(0.2f);
    EXPECT_EQ(toast(), "You found gear 2. It is now on your map.");
}

TEST_F(Display, ANameRisesOverACarriedBombAndAHookedBody) {
    StartMatch({{CharType::hen}, {CharType::hen}});
    const auto heightOf = [](Character chicken) { return chicken->Child("PName")->LocalPosition().y; };
    // The height is read before anything is carried or hooked. It is a local height above the
    // character, so moving the characters afterwards does not change what it is compared with.
    const float usual = heightOf(me);
    Place(me, open);
    Place(chickens[1], open + Vec3{5, 0, 0});
    // The bomb is put into the player's hands directly, which spares the test the way to a pile.
    // The other chicken gets the second case, a body on the hook, so one picture covers both.
    me->childBoom = level->boomManager->CreateBoomToCK();
    chickens[1]->RunLearnHook();
    Wait(1);
    // Steps alone, as a run that draws nothing takes them, move no name.
    EXPECT_EQ(heightOf(me), usual);
    EXPECT_EQ(heightOf(chickens[1]), usual);
    AsPictured();
    // Both names must rise by more than a whole unit, so a slight shift from some other rule does
    // not pass for making room.
    EXPECT_GT(heightOf(me), usual + 1);
    EXPECT_GT(heightOf(chickens[1]), usual + 1);
    Picture("hud-names");
    Drive("key Space\nwait 0.5");
    AsPictured();
    // The name must be back at exactly its usual height once Space has been used. A rise that was
    // added to the height picture after picture, instead of being worked out anew, would leave a
    // remainder here.
    EXPECT_EQ(heightOf(me), usual);
}

// A chicken out of play, escaped or roasted, leaves her name over the body where she ended, not over the middle of
// the map, and a move of her character after it, as a server's last word on where she stands, takes neither along.
TEST_F(Display, ANameStaysWithAChickenThatLeftThePlay) {
    StartMatch({{CharType::hunter}, {CharType::hen}, {CharType::scout}});
    const Character gone = chickens[0], roasted = chickens[1];
    const Vec3 nearExit = open + Vec3{4, 0, 0}, nearSpit = open + Vec3{-4, 0, 0};
    // The open place has to be far from the map's object: a name wrongly drawn at the map's middle
    // would otherwise lie within the distances allowed below.
    ASSERT_GT(Distance(nearExit, level->object->Position()), 20.0f) << "the map's own middle would hide the fault";
    Place(me, open + Vec3{0, 0, -6});
    Place(gone, nearExit);
    Place(roasted, nearSpit);
    Wait(0.5f);
    gone->Net_SetOut();
    roasted->Net_SetMyDead();
    // The character is moved 30 units away after she has left the play. The body and the name are
    // then expected at the old place, which shows that neither follows the character any more.
    Place(gone, open + Vec3{0, 0, -30});
    Wait(0.5f);
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}}) {
        Screen::SetSize(size);
        Wait(0.2f);
        AsPictured();
        for (const Character& chicken : {gone, roasted}) {
            // Both points are in world space. The name is read from its own object and the body
            // from the visible model, not from the character, whose position has just been
            // changed.
            const Vec3 name = chicken->pNameShow->object->Position();
            const Vec3 body = chicken->modelScript->obj_model->Position();
            const std::string who = Format("{0} at {1}x{2}", chicken->pName, size.x, size.y);
            // Held below the top bar or inside a side, it may stand a little lower or aside.
            EXPECT_LT(Distance(Vec2{name.x, name.z}, Vec2{body.x, body.z}), 2.0f) << who;
            EXPECT_GT(name.y, body.y) << who;
            EXPECT_LT(name.y, body.y + 10) << who;
        }
        // The name could agree with the body even if both had been dragged along. This ties the
        // body itself to the place where the chicken ended.
        EXPECT_LT(Distance(gone->modelScript->obj_model->Position(), nearExit), 1.0f);
        Picture(Format("hud-names-out-{0}x{1}", size.x, size.y));
    }
}

// A character by an edge of the screen keeps its name in sight: held just below the top bar by the top edge, and
// wholly on the screen by a side. Where several crowd by the top edge, their names stand one under another below the
// bar.
TEST_F(Display, ANameByAnEdgeIsHeldInSight) {
    StartMatch({{CharType::hen}, {CharType::scout}});
    const Character other = chickens[1];
    // Beside it in a crowd, one a little behind and one a little ahead, so that their names cover each other.
    const std::array<std::pair<Character, Vec3>, 2> beside{
        {{chickens[2], {-0.6f, 0, 0.8f}}, {chickens[3], {0.6f, 0, -0.4f}}}};
    // The two companions' first positions are kept because the crowded rounds move them. They are
    // put back at the start of each round, so that their names do not disturb the rounds without a
    // crowd.
    std::vector<Vec3> home;
    for (const auto& [chicken, offset] : beside) home.push_back(chicken->Position());
    const Ref<WorldText> tag = other->Child<WorldText>("PName");
    // A player of some level, whose badge stands to the left of the name.
    other->pNameShow->InitPNameOne(other->charType, "Player 1", 3);
    const Ref<SpriteRenderer> badge = tag->Child<SpriteRenderer>("CLevelIcon");
    // The badge has to be shown and have a picture, as its left edge is measured later and would
    // mean nothing for an empty sprite.
    ASSERT_TRUE(badge->object->ActiveSelf() && badge->sprite);
    Place(me, open);
    Place(other, open + Vec3{3, 0, 0});
    Wait(1);
    // The search by the top edge follows the point where the name hangs, not the character's feet,
    // so this height is added to the projected point.
    const float tagHeight = tag->object->LocalPosition().y;
    const Camera& camera = *Root().cameraNow;
    // One way of leaving the screen. A lift above 0 also marks the edge as the top one, so a side
    // must keep its lift at 0.
    struct Edge {
        const char* name;
        Vec3 way;  // From the player, in steps of the search.
        float lift;
        bool crowded = false;
    };
    // Steps are 0.25 units long towards the top and 0.05 towards a side, where the character has
    // to land in a narrow strip. With the limit of 800 steps the search reaches just under 200 and
    // 40 units.
    const Edge top{"top", {0, 0, 0.25f}, tagHeight}, crowd{"top", top.way, tagHeight, true},
        left{"left", {-0.05f, 0, 0}, 0}, right{"right", {0.05f, 0, 0}, 0};
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}}) {
        // The edges are walked by pointer, because later checks ask whether this is the left one
        // by comparing addresses. A copy would make those comparisons fail silently.
        for (const Edge* edge : {&top, &crowd, &left, &right}) {
            const bool isTop = edge->lift > 0;
            const std::string where =
                Format("at {0}x{1} by the {2} edge{3}", size.x, size.y, edge->name, edge->crowded ? " in a crowd" : "");
            Screen::SetSize(size);
            // Each round starts from the same arrangement, since the search below projects through
            // the camera as it stands and a view left over from the last round would give a wrong
            // distance.
            Place(me, open);
            Place(other, open + Vec3{3, 0, 0});
            for (size_t index = 0; index < beside.size(); ++index) Place(beside[index].first, home[index]);
            Wait(1.5f);  // The camera settles to the new shape.
            const float width = Screen::Size().x;
            // The bar is a set of panels, not one rectangle, so the visible images are gathered
            // one by one. Hidden ones are left out, as a name may stand where nothing is drawn.
            std::vector<Rect> bar;
            for (const char* part : {"Show/Main/Show/Time", "Show/Main/Show/List_CK", "Show/Main/Gear"}) {
                for (const Ref<Image> image : Part(part)->GetAllInChildren<Image>()) {
                    if (Widgets::IsVisible(image->object)) bar.push_back(Widgets::ScreenRect(image->object));
                }
            }
            ASSERT_FALSE(bar.empty());
            // Screen y grows upwards, so the lowest min.y of the panels is the bar's lower edge.
            const float barBottom = std::ranges::min(bar, {}, [](const Rect& area) { return area.min.y; }).min.y;
            // Far enough ahead that its name would stand in the middle of the bar, or so far to a side that the
            // character stands just inside it and half its name would be off.
            const float wanted = (barBottom + Screen::Size().y) / 2;
            const auto hasArrived = [&](Vec3 at) {
                // By a side, arriving means being less than 3% of the width from the nearer edge:
                // 38.4 pixels at a width of 1280. A point already past the edge gives a negative
                // distance and counts as arrived.
                return isTop ? at.y >= wanted : std::min(at.x, width - at.x) < width * 0.03f;
            };
            // The search moves nobody. It projects points farther and farther out until one
            // arrives, and the characters are placed once the number of steps is known.
            float steps = 0;
            while (steps < 800 && !hasArrived(camera.WorldToScreen(open + edge->way * steps + Vec3{0, edge->lift, 0})))
                ++steps;
            ASSERT_LT(steps, 800) << where;
            // By a side, the two stand apart about the middle of the open place, each the nearer to walkable ground.
            const float mine = isTop ? 0 : steps / 2;
            Place(me, open - edge->way * mine);
            Place(other, open + edge->way * (steps - mine));
            if (edge->crowded) {
                for (const auto& [chicken, offset] : beside) Place(chicken, other->Position() + offset);
            }
            // By the top edge the player has stayed where it was, so a short wait will do. By a
            // side it has moved, and the camera gets longer to settle.
            Wait(isTop ? 0.5f : 1.5f);
            // The view may have moved with them: by a side, they move apart or together by as much as it missed.
            for (int nudge = 0; nudge < 3 && !isTop; ++nudge) {
                const Vec3 at = other->Position();
                const float x = camera.WorldToScreen(at).x, fromEdge = std::min(x, width - x);
                // Within the strip nothing needs correcting. The lower bound matters too, since a
                // character just past the edge would not be one on the screen.
                if (fromEdge >= 0 && fromEdge < width * 0.03f) break;
                const float pixelsAStep = std::abs(camera.WorldToScreen(at + edge->way).x - x);
                // The aim is the middle of the strip, 1.5% of the width. At a width of 1280 that
                // is 19.2 pixels: a character 40.8 pixels past the edge misses by 60, which at 3
                // pixels a step is 20 steps. Half goes to each character, so the two come 10 steps
                // nearer from both ends.
                const Vec3 miss = edge->way * ((fromEdge - width * 0.015f) / pixelsAStep / 2);
                Place(other, at + miss);
                Place(me, me->Position() - miss);
                Wait(1.5f);
            }
            // The names are held in place when a picture is drawn, so this has to come after the
            // last move and before the name's rectangle is read.
            AsPictured();
            const std::optional<Rect> area = ScreenRectOf(*tag, camera);
            ASSERT_TRUE(area) << where;
            if (isTop) {
                std::vector<Rect> names{*area};
                for (const auto& [chicken, offset] : beside) {
                    // Without a crowd the list keeps one name, and the pair checks below then have
                    // nothing to compare.
                    if (!edge->crowded) break;
                    const std::optional<Rect> its = ScreenRectOf(*chicken->Child<WorldText>("PName"), camera);
                    ASSERT_TRUE(its) << where;
                    names.push_back(*its);
                }
                // Each below the bar and on the screen, clear of the others, and the highest just below the bar.
                const Vec2 screen{Screen::Size()};
                for (size_t one = 0; one < names.size(); ++one) {
                    const Rect& name = names[one];
                    EXPECT_FALSE(std::ranges::any_of(bar, [&](const Rect& panel) { return name.Overlaps(panel); }))
                        << where << ", name " << one;
                    EXPECT_TRUE(name.min.x >= 0 && name.min.y >= 0 && name.Max().x <= screen.x &&
                                name.Max().y <= screen.y)
                        << where << ", name " << one;
                    // Starting after the current name takes each pair once and keeps a name from
                    // being compared with itself.
                    for (size_t next = one + 1; next < names.size(); ++next)
                        EXPECT_FALSE(name.Overlaps(names[next])) << where << ", names " << one << " and " << next;
                }
                const Rect& highest = std::ranges::max(names, {}, [](const Rect& name) { return name.Max().y; });
                // With the bar's lower edge at 640 and a name 30 pixels high, its top must be
                // above 610. As it may not overlap the bar either, less than one name's height is
                // left between them.
                EXPECT_GT(highest.Max().y, barBottom - highest.size.y) << where;
                Picture(Format("hud-name-by-top-bar-{0}{1}", edge->crowded ? "crowd-" : "", size.x));
                // The rounds by the top edge end here. What follows measures the distance to a
                // side and would not hold for them.
                continue;
            }
            // Its character is on the screen, and the rule alone keeps the name's outer half on it too.
            const float onScreen = camera.WorldToScreen(other->Position()).x;
            // The character must be nearer to the edge than half the name's width. A name 160
            // pixels wide and centred over a character 30 pixels from the edge would have 50
            // pixels cut off, so the test really needs the name to be held.
            ASSERT_THAT(std::min(onScreen, width - onScreen),
                        testing::AllOf(testing::Ge(0), testing::Lt(area->size.x / 2)))
                << where;
            // The first two columns of the matrix are the badge's right and up directions with its
            // scale, and the last is its position. Half the extents along them lead to the two
            // left corners. Both are projected and the smaller x is taken, as the badge may be
            // tilted on the screen.
            const Mat4& sheet = badge->object->LocalToWorld();
            const float badgeLeft =
                std::min(camera
                             .WorldToScreen(Vec3{sheet[3]} - Vec3{sheet[0]} * (badge->extents.x / 2) -
                                            Vec3{sheet[1]} * (badge->extents.y / 2))
                             .x,
                         camera
                             .WorldToScreen(Vec3{sheet[3]} - Vec3{sheet[0]} * (badge->extents.x / 2) +
                                            Vec3{sheet[1]} * (badge->extents.y / 2))
                             .x);
            // The badge has to reach farther left than the text, or measuring the left side by it
            // would prove nothing about the badge.
            ASSERT_LT(badgeLeft, area->min.x) << where;
            EXPECT_GE(badgeLeft, -0.5f) << where;
            EXPECT_LE(area->Max().x, width + 0.5f) << where;
            // Held, badge and all, a fifth of its height in from the edge, as far as two names stand apart, and no
            // further.
            EXPECT_NEAR(edge == &left ? badgeLeft : width - area->Max().x, 0.2f * area->size.y, 2) << where;
            Picture(Format("hud-name-by-{0}-edge-{1}", edge->name, size.x));
            // The zoom is tried once, by the left edge of the first window, after the name has
            // been found held there.
            if (edge != &left || size.x != 1280) continue;
            // Zoomed out to aim while nothing moves, the character stands well inside the screen, and its name over it.
            const Vec3 heldAt = tag->object->LocalPosition();
            // The name must have been pushed sideways before the zoom. If it stood over its
            // character already, finding it there afterwards would show nothing.
            ASSERT_GT(std::abs(heldAt.x) + std::abs(heldAt.z), 0.01f) << where;
            const Vec3 seenFrom = camera.object->Position();
            camera.object->Require<G_CameraCtrl>()->SwitchShooter(true);
            Wait(0.5f);
            AsPictured();
            ASSERT_EQ(camera.object->Position(), seenFrom) << "only the zoom changes";
            // Local x and z at 0 mean that the name is straight above its character again, so the
            // push is worked out from the present view and does not linger.
            EXPECT_NEAR(tag->object->LocalPosition().x, 0, 1e-3f) << where << ", zoomed out";
            EXPECT_NEAR(tag->object->LocalPosition().z, 0, 1e-3f) << where << ", zoomed out";
            // The usual view is restored, because the rounds that follow search and measure with
            // the same camera.
            camera.object->Require<G_CameraCtrl>()->SwitchShooter(false);
            Wait(0.5f);
        }
    }
}

// Where players crowd, their names stand one over another and their labels one under another.
TEST_F(Display, NamesAndLabelsReadWherePlayersCrowd) {
    StartMatch({{CharType::hen}, {CharType::cure}, {CharType::scout}, {CharType::muscle}, {CharType::hunter}});
    const Ref<SceneObject> gear = level->list_gear.front().gear->object;
    PlaceBefore(me, gear, 1.6f);
    // These three stand 1.7, 2.1 and 2.5 units from the gear, with the player at 1.6 and the
    // hunter at 3.5, so five names and the gear's labels share a small part of the screen.
    for (int index = 1; index < 4; ++index) PlaceBefore(chickens[index], gear, 1.3f + 0.4f * index);
    PlaceBefore(hunter, gear, 3.5f);
    Input::Feed::KeyDown(Key::Space);
    Wait(1.5f);
    EXPECT_TRUE(LayoutIsSound(Root().object, "hud-crowded-gear"));
    // Space is released before the second scene, so that the player is no longer at work on the
    // gear when it is moved to the hooked chicken.
    Input::Feed::KeyUp(Key::Space);

    const Character roasted = chickens[1];
    Place(roasted, open);
    roasted->RunLearnHook();
    Place(me, open + Vec3{1.2f, 0, 0});
    Place(chickens[2], open + Vec3{-1.1f, 0, 0.4f});
    Place(chickens[3], open + Vec3{0.3f, 0, 1.2f});
    Place(hunter, open + Vec3{0, 0, -4});
    Wait(0.5f);
    // The player must have the hooked chicken as the one to help. Otherwise holding E would start
    // no rescue, and the scene would lack the label it is meant to crowd.
    ASSERT_TRUE(me->helpOne);
    Input::Feed::KeyDown(Key::E);
    Wait(1);
    EXPECT_THAT(Clones("Show/Event/Show/Scene/Info"), testing::Not(testing::IsEmpty()));
    EXPECT_TRUE(LayoutIsSound(Root().object, "hud-crowded-spit"));
    Input::Feed::KeyUp(Key::E);
}

TEST_F(Display, TheHuntersTrapIsMarkedUntilItSprings) {
    StartMatch({{CharType::hunter, 4}});
    Place(me, open);
    Drive("key Q\nwait 3");
    ASSERT_EQ(Clones("Show/Map/Show/Trap").size(), 1u);
    // A chicken is put right on the trap. The marker may take a moment to go, so it is polled for
    // up to 5 s instead of being checked at a fixed time.
    Place(chickens[0], Scene::Find<G_Trap>()->object->Position());
    EXPECT_TRUE(WaitUntil([] { return Clones("Show/Map/Show/Trap").empty(); }, 5));
}

TEST_F(Display, PopUpsExpireTogether) {
    constexpr std::string_view PopUp = "Show/Event/Show/Scene/PowerClip";
    StartMatch({{CharType::hen}});
    Root().ShowPowerClipOne(me, 0);
    Root().ShowPowerClipOne(hunter, 1);
    // Both pop-ups are still there after 1.4 s and gone 0.2 s later, at 1.6 s. They are made
    // together, so neither may hold up or outlive the other.
    Wait(1.4f);
    ASSERT_EQ(Clones(PopUp).size(), 2u);
    EXPECT_THAT(Clones(PopUp)[0]->Child<Text>("Title")->GetText(), testing::Not(testing::IsEmpty()));
    Wait(0.2f);
    EXPECT_THAT(Clones(PopUp), testing::IsEmpty());
}

// Overlaps two reveals of 2 s that begin 1 s apart. A single shared timer would end both at once,
// which the counts after each second would show.
TEST_F(Display, TheHunterSeesEachRevealForItsOwnTime) {
    StartMatch({{CharType::person}});
    Wait(BombHintSeconds);
    // The hooked chicken is on the map without any reveal and, as the counts below show, without
    // an indicator, which is why the first number stays one ahead of the second.
    chickens[3]->RunLearnHook();
    Root().ShowCkOne(chickens[0], 2);
    Wait(1);
    Root().ShowCkOne(chickens[1], 2);
    // The first number counts the markers on the map, the second the indicators on the screen.
    const auto seen = [] { return std::pair(Count(Clones("Show/Map/Show/CK")), Count(Clones(Indicator))); };
    Wait(0.5f);
    // About 1.5 s after the first reveal both are running: the hooked chicken and two revealed
    // ones on the map, two indicators.
    EXPECT_EQ(seen(), std::pair(3, 2));
    Wait(1);
    // At about 2.5 s the first reveal, which ended at 2 s, is gone, while the second runs until 3
    // s.
    EXPECT_EQ(seen(), std::pair(2, 1));
    Wait(1);
    EXPECT_EQ(seen(), std::pair(1, 0));

    // The timer of an earlier reveal must not end one that is for good.
    Root().ShowCKPos(1, false);
    Root().ShowCKPos(1, true);
    chickens[0]->Net_SetMyDead();
    Wait(2);
    EXPECT_EQ(seen(), std::pair(4, 4));
    Picture("hud-reveal");
    level->Net_UpdateGearHp(0, 0);
    level->Net_UpdateGearHp(1, 40);
    Drive("tap Btn_Map\nwait 0.5");
    // Unlike a chicken, the hunter has the whole list of gears on the map without having looked at
    // any.
    EXPECT_EQ(Clones("Show/Map/Show/Gear").size(), level->list_gear.size());
    Picture("hud-map-hunter");
}

TEST_F(Display, AnIndicatorPointsAtItsTargetAndStaysUpright) {
    StartMatch({{CharType::hen}});
    // A bare object serves as the target, so the indicator can be placed exactly and its target
    // removed without touching a player or a gear.
    const auto target = SceneObject::Create("Target");
    // The distance is cut to whole metres and not rounded: 5.9 units away reads as 5 m below.
    target->SetPosition(me->Position() + Vec3{5.9f, 0, 0});
    Root().ShowWarningOne(target, true, MatchWarningType::boom, CharType::no);
    Wait(1);
    AsPictured();
    const auto indicator = Clones(Indicator).at(0);
    // The direction runs from the indicator's own middle to its Info part, which lies out towards
    // the target. With the target along the x axis it must point straight to the right.
    const Vec2 way = Widgets::ToScreen(indicator->Child("Info")) - Widgets::ToScreen(indicator);
    EXPECT_LT(Angle(way, Vec2{1, 0}), 1);
    EXPECT_LT(Angle(indicator->Child("Info")->Up(), Axis::Up), 1);
    EXPECT_EQ(Clones(DistanceLabel).at(0)->Require<Text>()->GetText(), "5 m");

    DestroyNow(target);
    // One step after the target is gone the indicator must be inactive, so it may not go on
    // pointing at an object that no longer exists.
    Step();
    EXPECT_FALSE(indicator->ActiveSelf());
}

TEST_F(Display, IndicatorsThatPointTheSameWayStayApart) {
    StartMatch({{CharType::hen}});
    Wait(BombHintSeconds + 0.5f);
    ASSERT_THAT(Clones(Indicator), testing::IsEmpty());
    std::vector<Ref<SceneObject>> targets;
    for (const float metres : {40.0f, 20.0f, 30.0f}) {
        targets.push_back(SceneObject::Create("Target"));
        // The sideways offset grows with the distance, giving 40 and 4, 20 and 2, 30 and 3. The
        // three targets thus lie on one line from the player, and their markers all want the same
        // place.
        targets.back()->SetPosition(me->Position() + Vec3{metres, 0, 0.1f * metres});
        Root().ShowWarningOne(targets.back(), true, MatchWarningType::boom, CharType::no);
    }
    Wait(1);
    AsPictured();
    const auto indicators = Clones(Indicator);
    ASSERT_EQ(indicators.size(), 3u);
    // The indicators share one middle, so the first one's serves for measuring how far out each
    // marker lies.
    const Vec2 centre = Widgets::ToScreen(indicators[0]);
    const auto reach = [&](Ref<SceneObject> indicator) {
        return Distance(Widgets::ToScreen(indicator->Child("Info")), centre);
    };
    for (size_t one = 0; one < indicators.size(); ++one) {
        for (size_t other = one + 1; other < indicators.size(); ++other) {
            const Rect a = Widgets::ScreenRect(indicators[one]->Child("Info/Disc"));
            const Rect b = Widgets::ScreenRect(indicators[other]->Child("Info/Disc"));
            // The middles must be more than 1.2 disc heights apart, which leaves a visible gap:
            // discs 50 pixels high need over 60 pixels.
            EXPECT_GT(Distance(a.Center(), b.Center()), a.size.y * 1.2f) << one << " and " << other;
        }
    }
    // In creation order: 40, 20 and 30 m. The nearest keeps its place, and the farthest lies farthest out.
    EXPECT_LT(reach(indicators[1]), reach(indicators[2]));
    EXPECT_LT(reach(indicators[2]), reach(indicators[0]));
    Picture("hud-indicators");
}

// Sniff Out shows the hunter each chicken's indicator beside those that were there, here an open gear's that points
// the same way: whichever is drawn later, no disc, pointer or distance lies over another indicator's distance.
TEST_F(Display, NoIndicatorHidesTheDistanceOfAnother) {
    using enum DataLang::LangType;
    // The cases vary direction, language and window together, as the length of the texts and the
    // room at the edges both decide where a distance can go.
    struct Case {
        Vec3 way;  // From the hunter, on the ground.
        DataLang::LangType language;
        Vec2i size;
    };
    const Case cases[] = {{{0.6f, 0, 0.8f}, english, {1024, 768}},
                          {{-0.8f, 0, 0.6f}, chinese, {1024, 768}},
                          {{0.9f, 0, -0.45f}, english, {1920, 1080}},
                          {{1, 0, 0}, chinese, {1920, 1080}}};
    for (const auto& [way, language, size] : cases) {
        DataLang::SetLanguage(language);
        Screen::SetSize(size);
        StartMatch({{CharType::person}});
        Wait(BombHintSeconds + 0.5f);
        Place(me, open);
        const auto gear = SceneObject::Create("Gear");
        gear->SetPosition(me->Position() + way * 14.0f);
        Root().ShowWarningOne(gear, true, MatchWarningType::gOpen, CharType::no);
        const Vec3 across = glm::cross(way, Axis::Up);
        for (int index = 0; index < 4; ++index) {
            // The chickens stand 15, 18, 21 and 24 units out, in turn 1.5 units to one side and to
            // the other of the line to the gear, so the markers want nearly the same place without
            // their targets coinciding.
            Place(chickens[index], me->Position() + way * (15.0f + 3 * index) + across * (index % 2 ? 1.5f : -1.5f));
        }
        Root().ShowCKPos(5, false);
        Wait(1.5f);
        AsPictured();
        // The gear's indicator and one for each of the four chickens. With fewer, the overlaps
        // below would be tested on a thinner crowd than intended.
        ASSERT_EQ(Clones(Indicator).size(), 5u);
        const auto distances = Clones(DistanceLabel);
        ASSERT_EQ(distances.size(), 5u);

        // The list is in drawing order, so a widget that comes after another is painted over it.
        const std::vector<Ref<SceneObject>> drawn = Widgets::AllVisible();
        const auto isIndicatorPart = [&](Ref<SceneObject> widget) {
            for (const std::string_view layer : {Indicator, DistanceLabel}) {
                // The slash at the end keeps the match to widgets below the layer's parent.
                // Without it, a neighbour whose name merely begins the same way would count as
                // well.
                if (widget->Path().starts_with(Part(layer)->Parent()->Path() + "/")) return true;
            }
            return false;
        };
        for (const Ref<SceneObject> distance : distances) {
            const auto text = distance->Require<Text>();
            ASSERT_FALSE(text->ShownText().empty());
            // Taking the area of the letters and not the label's box lets an empty margin be
            // covered without counting as a fault.
            const Rect ink = InkOnScreen(*text);
            const auto later = std::ranges::find(drawn, distance);
            ASSERT_NE(later, drawn.end()) << text->ShownText() << " is not seen, the way " << ToText(way.x);
            // Widgets before the distance in the list are painted under it and cannot hide it, so
            // the search starts just after it.
            for (auto widget = std::next(later); widget != drawn.end(); ++widget) {
                if (!isIndicatorPart(*widget)) continue;
                const Rect over =
                    (*widget)->Get<Text>() ? InkOnScreen(*(*widget)->Get<Text>()) : Widgets::ScreenRect(*widget);
                // The overlap of the two rectangles runs from the larger of their lower corners to
                // the smaller of their upper ones, and a side is negative where they lie apart. It
                // counts when both sides exceed a pixel, so 5 by 0.5 is let through as a mere
                // touch.
                const Vec2 min = glm::max(ink.min, over.min), max = glm::min(ink.Max(), over.Max());
                EXPECT_FALSE(max.x - min.x > 1 && max.y - min.y > 1)
                    << (*widget)->Path() << " lies over \"" << text->ShownText() << "\", the way " << ToText(way.x)
                    << ", " << ToText(way.z);
            }
        }
        Picture(Format("hud-indicators-after-sniff-{0}-{1}", EnumName(language), size.x));
    }
}

// Markers that point the same way step out past each other, but not in under the team cards.
TEST_F(Display, AnIndicatorKeepsOutFromUnderTheTeamCardsAndTheSkillButtons) {
    const auto cards = [] {
        std::vector<Ref<SceneObject>> shapes;
        for (const Ref<SceneObject> card : Part("Show/Main/Show/List_CK")->Children()) {
            shapes.insert(shapes.end(), {card, card->Child("Plate")});
        }
        return shapes;
    };
    const auto skillButtons = [] {
        std::vector<Ref<SceneObject>> shapes;
        for (int slot = 0; slot < 4; ++slot) shapes.push_back(Part(Format("Input/ConRight/Skill{0}", slot)));
        shapes.push_back(Part("Input/ConRight/SkillPlayer"));
        // A button that is not shown covers nothing, and its rectangle would forbid a place that
        // is free.
        std::erase_if(shapes, [](Ref<SceneObject> shape) { return !Widgets::IsVisible(shape); });
        return shapes;
    };
    // The shapes are given as a function and not as a list, since they are looked up anew after
    // each change of the window and belong to the match that is running.
    struct Corner {
        std::string_view name;
        Vec3 way;  // From the player, on the ground.
        std::function<std::vector<Ref<SceneObject>>()> shapes;
        bool withDistance;  // Besides the disc.
    };
    const Corner corners[] = {
        {"cards", {-0.8f, 0, 0.6f}, cards, true},
        {"skills", {0.8f, 0, -0.6f}, skillButtons, false},
    };
    for (const Corner& corner : corners) {
        StartMatch({{CharType::hen}});
        Wait(BombHintSeconds + 0.5f);
        Place(me, open);
        // Four targets lie on one line, so their markers step out one past the other, and the
        // outermost are driven towards the corner where the cards or buttons are.
        for (const float metres : {12.0f, 24.0f, 36.0f, 48.0f}) {
            const auto target = SceneObject::Create("Target");
            target->SetPosition(me->Position() + corner.way * metres);
            Root().ShowWarningOne(target, true, MatchWarningType::boom, CharType::no);
        }
        for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}}) {
            Screen::SetSize(size);
            Wait(1.5f);
            AsPictured();
            const auto shapes = corner.shapes();
            // Either list being empty would leave the loops below with nothing to compare, and the
            // test would pass unseen.
            ASSERT_FALSE(shapes.empty());
            ASSERT_FALSE(Clones(Indicator).empty());
            std::vector<Ref<SceneObject>> parts;
            for (const Ref<SceneObject> indicator : Clones(Indicator)) parts.push_back(indicator->Child("Info/Disc"));
            // The distances are held to the same rule by the cards. By the skill buttons the discs
            // alone are judged.
            if (corner.withDistance) std::ranges::copy(Clones(DistanceLabel), std::back_inserter(parts));
            for (const Ref<SceneObject> part : parts) {
                const Rect marker = Widgets::ScreenRect(part);
                for (const Ref<SceneObject> shape : shapes) {
                    EXPECT_FALSE(marker.Overlaps(Widgets::ScreenRect(shape)))
                        << part->Path() << " and " << shape->Path() << " at " << size.x << "x" << size.y;
                }
            }
            Picture(Format("hud-indicator-by-{0}-{1}", corner.name, size.x));
        }
    }
}

TEST_F(Display, AnIndicatorStepsOutOfThePlayersName) {
    for (const CharType type : {CharType::hen, CharType::hunter}) {
        StartMatch({{type}});
        Wait(BombHintSeconds + 0.5f);
        Place(me, open);
        for (const float metres : {3.0f, 12.0f}) {
            const auto target = SceneObject::Create("Target");
            // The target is straight ahead of the player, so the shortest way out for its marker
            // leads over the player's own name. The near and the far target test this with
            // different distances.
            target->SetPosition(me->Position() + Vec3{0, 0, metres});
            Root().ShowWarningOne(target, true, MatchWarningType::gOpen, CharType::no);
            Wait(1.5f);
            AsPictured();
            const Vec2 name{Root().cameraNow->WorldToScreen(me->Child("PName")->Position())};
            const Rect disc = Widgets::ScreenRect(Clones(Indicator).at(0)->Child("Info/Disc"));
            EXPECT_GT(std::abs(disc.Center().y - name.y), disc.size.y) << ToText(metres) << " m";
            Picture(Format("hud-indicator-over-name-{0}", TruncateToInt(metres)));
            // The target is removed and a step taken, so that the next distance is tried without
            // this indicator in the way.
            DestroyNow(target);
            Step();
        }
    }
}

TEST_F(Display, TheFeedKeepsFiveLinesAndNamesAreLiteral) {
    StartMatch({{CharType::hen}});
    for (const char* name : {"first", "Fiver", "Sixsix", "<b>x", "一二三四五六", "last"})
        Root().SetOneEvent(LevelEventType::dead, name);
    // Six names came in and five lines fit, so the first is gone and the rest run from oldest to
    // newest. Names longer than five characters are cut to five and given dots: Sixsix is cut and
    // Fiver is not. The Chinese name shows that characters are counted, not bytes, and the tag in
    // the third stays plain text.
    const std::array lines{"Fiver Cooked", "Sixsi... Cooked", "<b>x Cooked", "一二三四五... Cooked", "last Cooked"};
    for (int line = 0; line < Count(lines); ++line) {
        EXPECT_EQ(TextOf(Format("Show/Main/Show/List_Event/Event{0}", line)), lines[line]);
    }

    Root().uiMain->InitCKOne(0, "<size=90>x", CharType::hen);
    // A card shows the name as it was given: ten characters long, it is not cut as in the feed,
    // and its tag does not change the size of the text.
    EXPECT_EQ(TextOf("Show/Main/Show/List_CK/CK0/Info"), "<size=90>x\nHenrietta");
    // A time below zero reads as 0 seconds and leaves the moon empty, though the total given here
    // is 0 as well.
    Root().uiMain->SetGameTime(-3, 0);
    EXPECT_EQ(TextOf("Show/Main/Show/Time/Text"), "0\"");
    EXPECT_EQ(FillOf("Show/Main/Show/Time/Moon"), 0);
}

TEST_F(Display, TheFeedTellsARescueFromAPatchUp) {
    StartMatch({{CharType::hen}, {CharType::hen}});
    const Character friendly = chickens[1];
    // Lines are read from the top and the last one shown wins, so the newest is the lowest visible
    // line, however many are filled.
    const auto newestLine = [] {
        std::string newest;
        for (int line = 0; line < 5; ++line) {
            if (Shows(Format("Show/Main/Show/List_Event/Event{0}", line)))
                newest = TextOf(Format("Show/Main/Show/List_Event/Event{0}", line));
        }
        return newest;
    };
    // The hit points go from 1 to 0 and back to 1, and coming up from 0 is a rescue. The later
    // change from 1 to 2 starts above 0, so it reads as a patch-up although it also raises them by
    // one.
    friendly->Net_SetCkHP(1, false);
    friendly->Net_SetCkHP(0, false);
    friendly->Net_SetCkHP(1, false);
    EXPECT_THAT(newestLine(), testing::EndsWith(" Rescued"));
    friendly->Net_SetCkHP(2, false);
    EXPECT_THAT(newestLine(), testing::EndsWith(" Patched up"));
}

TEST_F(Display, APhraseIsABubbleThatTheHunterCannotRead) {
    constexpr std::string_view Bubble = "Show/Bubbles/Bubble";
    StartMatch({{CharType::hen}});
    Drive("tap Phrases/Toggle");
    EXPECT_TRUE(LayoutIsSound(Root().object, "hud-phrases"));
    Drive("tap Phrase1\ntap Phrases/Toggle");
    EXPECT_FALSE(Shows("Phrases/Grid/Phrase1"));
    Root().RevicedQuickMSG({chickens[1]->NetID, 200});
    ASSERT_EQ(Clones(Bubble).size(), 1u);
    EXPECT_EQ(Clones(Bubble)[0]->Child<Text>("content")->GetText(), "Help me!");
    // After 5 s the bubble must be gone, and the toggle must bring the phrases up again.
    Drive("wait 5\ntap Phrases/Toggle\nwait-for Phrase1 1");
    EXPECT_THAT(Clones(Bubble), testing::IsEmpty());

    StartMatch({{CharType::person}});
    // The sender is a chicken and the player now the hunter, so the bubble still appears but holds
    // dots instead of the words.
    Root().SendQuickMSG(chickens[0]->NetID, 1);
    EXPECT_EQ(Clones(Bubble).at(0)->Child<Text>("content")->GetText(), ". . . .");
}

TEST_F(Display, ASecondBannerClosesWithTheFirstAndStopsNoKey) {
    StartMatch({{CharType::hen}});
    Root().SetGameEsc(MatchEscType::doorOpen);
    Drive("key Q\nwait 1");
    // The running time of the first skill shows that the key reached the player while the banner
    // was up.
    EXPECT_GT(me->skill1Time, 0);
    Root().SetGameEsc(MatchEscType::oneVs);
    EXPECT_THAT(TextOf("PublicPanel/PanelEscTime/Show/Back/Title"), testing::StartsWith("One chicken left!"));
    // The second banner came about 1 s after the first, and both are closed 1.6 s later. Had it
    // queued behind the first or kept the panel open for longer, the panel would still be up.
    Wait(1.6f);
    EXPECT_FALSE(Root().panelEscTime->IsOpen());
}

TEST_F(Display, OnlyAnIdleKickCountsDownToTheLobby) {
    // A bare scene is written under the name the lobby is loaded by, so that the change of scene
    // at the end has something to load.
    WriteAsset("Scenes/loadingSelection.xml", "<Scene/>");
    StartMatch({{CharType::hen}});
    // With 1 the panel must outlast Escape and 9 s of waiting without a change of scene. With 0,
    // set afterwards, the countdown runs and the lobby is loaded.
    Root().SetToLate(1);
    Drive("key Escape\nwait 9\nwait-for PanelToLate/Show 1");
    Root().SetToLate(0);
    Drive("wait 0.5\nexpect-text PanelToLate/Show/Info 7 s until you return to the lobby");
    EXPECT_TRUE(LayoutIsSound(Part("PublicPanel"), "hud-kicked"));
    Drive("wait-scene loadingSelection 8");
}

TEST_F(Display, AReportNeedsAReason) {
    StartMatch({{CharType::hen}});
    level->SetGameOver(MatchOverType::local);
    Wait(5);
    Root().panelReport->PanelShow(0, "<b>Bob", 1);
    // Send is tapped before a reason is chosen, so the panel must still be open afterwards. The
    // reason is chosen last, which makes the next tap on Send close it. The name in the title
    // keeps its tag as plain text.
    Drive("wait 0.5\nexpect-text PanelReport/Show/Back/Title Report - <b>Bob\ntap Btn_Send\ntap Report1");
    EXPECT_TRUE(Root().panelReport->IsOpen());
    EXPECT_TRUE(LayoutIsSound(Part("PublicPanel/PanelReport"), "hud-report"));
    Drive("tap Btn_Send");
    EXPECT_FALSE(Root().panelReport->IsOpen());
}

// On every map, with every player shown: a gear just above a door keeps its hit points off the door's name, say.
TEST_F(Display, TheOverviewWithEveryMarkerShownKeepsItsLabelsApartOnEveryMap) {
    for (int map = 0; map < 4; ++map) {
        SCOPED_TRACE(map);
        // Gears and doors lie elsewhere on each map, so a layout that is clear on one may clash on
        // another. The map is the second argument, and the trace above names it when a check
        // fails.
        StartMatch({{CharType::person}, {CharType::hen}, {CharType::cure}, {CharType::scout}, {CharType::copy}}, map);
        Root().uiMap->ShowAllCk(true);
        Drive("key Tab\nwait 0.5");
        EXPECT_TRUE(LayoutIsSound(Part("Show/Map/Show"), Format("hud-overview-all-{0}", map)));
    }
}

}  // namespace

// A player and a gear under the skill buttons keep their pins there, while their labels step up or aside: on the map,
// near their pins, off each other and clear of every panel of the HUD and of the clock's plate. So do all the other
// labels.
TEST_F(Display, TheOverviewsLabelsKeepOutFromUnderTheSkillButtons) {
    StartMatch({{CharType::engineer, 4}});
    const Character player = chickens.at(1);
    for (const Character& other : chickens) {
        if (other != me && other != player)
            Place(other, open + Axis::Right * static_cast<float>(IndexOf(chickens, other)));
    }
    const Ref<SceneObject> gear = level->list_gear.front().gear->object;
    level->CKLookAtGear(0);
    Drive("key Tab\nwait 0.5");
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}}) {
        Screen::SetSize(size);
        Wait(0.5f);
        // The lowest button, which leaves no room below, and the highest of the ring.
        ASSERT_TRUE(Shows("Input/ConRight/Skill1") && Shows("Input/ConRight/Skill3"));
        const auto onButton = [](std::string_view button) {
            // Button centres are in pixels, while markers are placed in units of the map. The
            // factor depends on the window, so it is applied anew at each size.
            return CentreOf(Format("Input/ConRight/{0}", button)) * Root().MarkerUnitsPerPixel();
        };
        Place(player, WorldUnder(onButton("Skill1"), player->Position()));
        gear->SetPosition(WorldUnder(onButton("Skill3"), gear->Position()));
        Wait(0.5f);
        AsPictured();

        const std::string window = Format("{0}x{1}", size.x, size.y);
        const Vec2 playerPin = Clones("Show/Map/Show/CK").at(IndexOf(level->ckCtrl, player))->AnchoredPosition();
        // The pin has to be under the button to within one unit. Had it stepped aside as well, the
        // map would show the player in a wrong place, and the label would have had nothing to
        // avoid.
        EXPECT_LT(Distance(playerPin, onButton("Skill1")), 1.0f) << window;
        EXPECT_LT(Distance(Clones("Show/Map/Show/Gear").at(0)->AnchoredPosition(), onButton("Skill3")), 1.0f) << window;

        std::vector<Rect> panels = Root().PanelRects();
        // The clock's plate is added by hand to the HUD's panels, so that labels are held clear of
        // it too.
        panels.push_back(Widgets::ScreenRect(Part("Show/Map/Show/TimePlate")));
        const Rect screen{{0, 0}, Vec2{Screen::Size()}};
        for (const std::string_view pins : {"Show/Map/Show/CK", "Show/Map/Show/Gear", "Show/Map/Show/Door"}) {
            for (const Ref<SceneObject> pin : Clones(pins)) {
                for (const char* part : {"Title", "Text"}) {
                    const Ref<SceneObject> label = pin->Child(part);
                    if (!Widgets::IsVisible(label)) continue;
                    const Rect ink = InkOnScreen(*label->Require<Text>());
                    const std::string where = Format("{0} of {1} at {2}", part, pin->Path(), window);
                    // The upper corner is drawn in by a pixel, so that letters which just touch
                    // the edge of the screen count as inside.
                    EXPECT_TRUE(screen.Contains(ink.min) && screen.Contains(ink.Max() - 1.0f)) << where;
                    // A label may step aside but must stay readable as its pin's own: in a window
                    // 720 pixels high it may lie less than 216 pixels away.
                    EXPECT_LT(Distance(ink.Center(), Widgets::ToScreen(pin)), size.y * 0.3f) << where;
                    for (const Rect& panel : panels) {
                        EXPECT_FALSE(ink.Overlaps(panel)) << where << " under " << panel.min.x << "," << panel.min.y;
                    }
                }
            }
        }
        EXPECT_THAT(LayoutFaults(Part("Show/Map/Show")), testing::IsEmpty()) << window;
        Picture(Format("hud-overview-by-skills-{0}", size.x));
    }
}

namespace {

using Edges = HudTest;

TEST_F(Edges, TheTopBarAndTheStatusBarsAtTheirLimits) {
    StartMatch({{CharType::hen}, {CharType::hen}, {CharType::hen}});
    UIMain& bar = *Root().uiMain;
    bar.SetCKOneState(0, {DataUI::CKState::hook, 50});
    EXPECT_NEAR(FillOf("Show/Main/Show/List_CK/CK0/Dead1"), 0.415f, 1e-4f);
    // Three more gears are open than needed, and the number left must stop at 0 instead of turning
    // negative.
    bar.SetOpenGear(level->needGearOpen + 3);
    EXPECT_EQ(TextOf("Show/Main/Gear/Content"), "0");
    // The seconds are cut and not rounded, so 59.9 and 59.1 both read 59. The moon uses the uncut
    // time: 59.1 of 100 fills 0.591 of it.
    bar.SetGameTime(59.9f, 100);
    EXPECT_EQ(TextOf("Show/Main/Show/Time/Text"), "59\"");
    bar.SetGameTime(59.1f, 100);
    EXPECT_EQ(TextOf("Show/Main/Show/Time/Text"), "59\"");
    EXPECT_NEAR(FillOf("Show/Main/Show/Time/Moon"), 0.591f, 1e-4f);

    // A rescuer's bar runs over the time for a body on the hook while the one it helps is hooked.
    const Character helper = chickens[1], hooked = chickens[2];
    helper->isHelp = CharacterCtrl::Confirmed;  // Held, as the rescue is going on.
    helper->helpOne = hooked;
    helper->helpTime = 1;
    helper->helpTimeMax = 4;
    helper->helpHongTimeMax = 2;
    const Ref<SceneObject> label = Root().ShowInfoOne(true, helper, DataUI::SInfoType::helping);
    ASSERT_TRUE(label);
    const auto fill = [&] { return label->Require<HudBarLabel>()->bar->fillAmount; };
    for (const bool isHooked : {true, false}) {
        hooked->beHonged = isHooked;
        helper->helpTime = 1;
        // The bar is emptied before each round, as a rise is shown at once while a fall is eased.
        // Without this, the second round would drop from about a half to a quarter and be caught
        // partway.
        label->Require<HudBarLabel>()->bar->fillAmount = 0;
        Step();
        // The help time is read after the step, since it may have moved on during it. Near 1, it
        // fills about half the bar over the 2 s for a hooked body and about a quarter over the
        // usual 4 s.
        EXPECT_NEAR(fill(), helper->helpTime / (isHooked ? 2 : 4), 1e-4f) << "hooked " << isHooked;
    }
    // A falling value eases down a fifth of the way each step.
    const float before = fill();
    helper->helpTime = 0;
    Step();
    // The last round left the helped one off the hook, so the longer time of 4 applies. From about
    // 0.25 towards 0, one step leads to about 0.2.
    const float value = helper->helpTime / 4;
    EXPECT_NEAR(fill(), before + (value - before) * 0.2f, 1e-4f);
}

}  // namespace

// A bomb pile that lies where a gear's label or a player's name would go leaves its disc in sight: the labels step
// clear of it, in every window.
TEST_F(Display, TheOverviewsLabelsKeepOffTheBombPiles) {
    StartMatch({{CharType::engineer, 4}});
    const Character player = chickens.at(1);
    level->CKLookAtGear(0);
    std::vector<Ref<G_BoomGroup>> piles = Scene::FindAll<G_BoomGroup>();
    ASSERT_GE(piles.size(), 2u);
    Drive("key Tab\nwait 0.5");
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}}) {
        Screen::SetSize(size);
        Wait(0.5f);
        const std::string window = Format("{0}x{1}", size.x, size.y);
        // Each pile where a label rests on an unmoved marker: the gear's title above its disc, the name above the pin.
        const Ref<SceneObject> gear = Clones("Show/Map/Show/Gear").at(0);
        const Ref<SceneObject> pin = Clones("Show/Map/Show/CK").at(IndexOf(level->ckCtrl, player));
        // The title's offset is read from the widget the markers are made from. The marker's own
        // title may have stepped aside in an earlier window and would give the wrong place.
        const Vec2 gearTitle = gear->AnchoredPosition() + Part("Show/Map/Show/Gear/Title")->AnchoredPosition();
        const Vec2 name = pin->AnchoredPosition() + Vec2{0, 70};
        // The piles are moved in the world, not on the map, so their discs reach the labels'
        // places by the same way as in a match.
        piles[0]->object->SetPosition(WorldUnder(gearTitle, piles[0]->object->Position()));
        piles[1]->object->SetPosition(WorldUnder(name, piles[1]->object->Position()));
        Wait(0.5f);
        AsPictured();

        std::vector<Rect> discs;
        for (const Ref<SceneObject> marker : Clones("Show/Map/Show/Boom")) {
            if (Widgets::IsVisible(marker->Child("Disc"))) discs.push_back(Widgets::ScreenRect(marker->Child("Disc")));
        }
        // Both moved piles need a visible disc. If the map left them out, no label would have
        // anything to avoid and the checks would pass.
        ASSERT_GE(discs.size(), 2u) << window;
        for (const std::string_view pins : {"Show/Map/Show/CK", "Show/Map/Show/Gear", "Show/Map/Show/Door"}) {
            for (const Ref<SceneObject> marker : Clones(pins)) {
                for (const char* part : {"Title", "Text"}) {
                    const Ref<SceneObject> label = marker->Child(part);
                    if (!Widgets::IsVisible(label)) continue;
                    const Rect ink = InkOnScreen(*label->Require<Text>());
                    for (const Rect& disc : discs) {
                        EXPECT_FALSE(ink.Overlaps(disc)) << part << " of " << marker->Path() << " at " << window
                                                         << " over a pile at " << disc.min.x << "," << disc.min.y;
                    }
                }
            }
        }
        Picture(Format("hud-overview-piles-{0}", size.x));
    }
}

// A chicken that stands on a gear's name on the overview, as one does while it works the gear, leaves the name and the
// hit points in sight: the gear's labels step clear of the players' discs, in every window.
TEST_F(Display, TheOverviewsGearLabelsKeepOffThePlayersDiscs) {
    // The same setting as for the piles, with the covering disc belonging to a player: the worker
    // is moved to wherever the gear's title would rest on the map.
    StartMatch({{CharType::engineer, 4}});
    const Character worker = chickens.at(1);
    level->CKLookAtGear(0);
    Drive("key Tab\nwait 0.5");
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}}) {
        Screen::SetSize(size);
        Wait(0.5f);
        const std::string window = Format("{0}x{1}", size.x, size.y);
        const Ref<SceneObject> gear = Clones("Show/Map/Show/Gear").at(0);
        // The resting place is worked out from the unmoved template, so the worker stands where
        // the title wants to be and not where it may have fled to before.
        const Vec2 gearTitle = gear->AnchoredPosition() + Part("Show/Map/Show/Gear/Title")->AnchoredPosition();
        Place(worker, WorldUnder(gearTitle, worker->Position()));
        Wait(0.5f);
        AsPictured();

        const Ref<SceneObject> pin = Clones("Show/Map/Show/CK").at(IndexOf(level->ckCtrl, worker));
        // The disc must be seen, since clearance from a hidden one would say nothing.
        ASSERT_TRUE(Widgets::IsVisible(pin->Child("Back"))) << window;
        const Rect disc = Widgets::ScreenRect(pin->Child("Back"));
        for (const char* part : {"Title", "Text"}) {
            const Ref<SceneObject> label = gear->Child(part);
            // A gear may have no hit points on show, so a label that is hidden is passed over.
            if (!Widgets::IsVisible(label)) continue;
            EXPECT_FALSE(InkOnScreen(*label->Require<Text>()).Overlaps(disc)) << part << " of the gear at " << window;
        }
        Picture(Format("hud-overview-gear-worker-{0}", size.x));
    }
}
