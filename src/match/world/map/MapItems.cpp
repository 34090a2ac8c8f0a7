/*
 * Places what the match acts on and enters it in the driver's lists. BuildItems makes an
 * ItemBuilder for a single call of Build, which goes through openings, gears, ash bins, parking
 * bays, belts and map boards. Gears and ash bins have more listed points than objects placed at
 * the start. Possible gear places and bays are also recorded as footprints. Several lists are tied
 * together by index, so the order in which they are filled matters.
 */
#include "engine/nav/NavMesh.h"
#include "engine/render/Renderer.h"
#include "match/MatchLayers.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/map/Footprints.h"
#include "match/world/map/G_MapPosMapping.h"
#include "match/world/map/MapParts.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneExit.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/objects/G_TranslateAreaMgr.h"
#include "match/world/places/G_AshList.h"
#include "match/world/places/G_CarList.h"
#include "match/world/places/G_GearList.h"

namespace {

constexpr float SwingDoorWidth = 7;  // As its prefab is made.
constexpr float BeltPointSpacing = 2;
constexpr float GearReach = 3;  // No car parks this near a gear.

// Keeps references to the plan and the driver, so it must not outlive either.
class ItemBuilder {
public:
    ItemBuilder(const MapPlan& plan, Ref<SceneObject> map, G_LevelControl& driver)
        : plan(plan), map(map), driver(driver), footprints(SceneObject::Create("Footprints", map)->Add<Footprints>()) {}

    void Build() {
        footprints->driver = &driver;
        for (const MapPlan::Opening& opening : plan.openings) FillOpening(opening);
        AddGears();
        AddAsh();
        // A map without bays gets no car park, and the driver's carParent is left as it was.
        if (!plan.bays.empty()) AddParking();
        for (const MapSpan& belt : plan.description.belts) AddBelt(belt);
        for (const Vec2& at : plan.description.mapBoards) AddMapBoard(at);
    }

private:
    // The default facing gives a yaw of 0; {1, 0} gives 90.
    Ref<SceneObject> Add(std::string_view prop, Vec2 at, Vec2 facing = {0, 1}) const {
        return Instantiate(Prefab{fmt::format("Prefabs/Props/{}", prop)}, InWorld(at), Euler(0, YawOf(facing), 0), map);
    }

    void FillOpening(const MapPlan::Opening& opening) {
        using enum MapPlan::Opening::Kind;
        if (opening.kind == swingDoor) {
            // Stretches the door across its opening only: a width of 3.5 gives a scale of 0.5.
            Add("SwingDoor", opening.at, opening.facing)->SetLocalScale({opening.width / SwingDoorWidth, 1, 1});
        } else if (opening.kind == boards) {
            driver.list_obs.push_back({Add("Boards", opening.at, opening.facing)->Child<G_SceneObs>("Obstacle")});
        } else if (opening.kind == gate) {
            // Door and exit are added in pairs, so the same index in both lists means the same
            // gate.
            driver.list_door.push_back({Add("Gate", opening.at, opening.facing)->Require<G_SceneDoor>()});
            driver.list_exit.push_back(Add("Exit", opening.at, opening.facing)->Require<G_SceneExit>());
        }
    }

    void AddGears() {
        const Ref<SceneObject> points = SceneObject::Create("GearPoints", map);
        driver.gearParent = points->Add<G_GearList>();
        for (const MapDescription::GearGroup& group : plan.description.gears) {
            // Must stay a reference, or the points would go into a copy. It holds for this round
            // only, as the next emplace_back may move the list.
            auto& listed = driver.gearParent->list_gearPoint.emplace_back(G_GearList::GearListInfo{group.num});
            for (const Vec2& at : group.at) {
                // Points keep the plan's order, since AddParking names a gear place by its group
                // and point number.
                listed.point.push_back(AddChildAt(points, "Point", at));
                footprints->AddPlace(RectAround(at, MapPlan::GearSize), footprints->ofGears);
            }
        }
        // Only these places get a gear now, while the footprints above cover every place a group
        // lists.
        for (const Vec2& at : plan.description.FirstGearPlaces()) {
            driver.list_gear.push_back({Add("Gear", at)->Require<G_SceneGear>()});
        }
    }

    void AddAsh() {
        const Ref<SceneObject> points = SceneObject::Create("AshPoints", map);
        driver.ashParent = points->Add<G_AshList>();
        for (const Vec2& at : plan.description.ash) {
            driver.ashParent->list_AshPoint.push_back(AddChildAt(points, "Point", at));
            // With five places and a count of 3, all five become points and the first three get a
            // bin.
            if (Count(driver.list_ash) < plan.description.ashCount)
                driver.list_ash.push_back(Add("AshBin", at)->Require<G_SceneAsh>());
        }
    }

    void AddParking() {
        driver.carParent = Add("CarPark", {})->Require<G_CarList>();
        G_CarList& cars = *driver.carParent;
        for (const MapPlan::Bay& bay : plan.bays) {
            const auto& groups = plan.description.gears;
            for (int group = 0; group < Count(groups); ++group) {
                for (int point = 0; point < Count(groups[group].at); ++point) {
                    if (!Grown(bay.Footprint(), GearReach).Contains(groups[group].at[point])) continue;
                    // The bay's own point is added only after this loop, so the count is still
                    // this bay's index. Near the second bay, point 2 of group 1 is entered as {1,
                    // 2} with 1. Adding the bay first would shift every entry by one.
                    cars.list_gearPosAll.push_back({Vec2{group, point}, Count(cars.list_carPos)});
                }
            }
            cars.list_carPos.push_back(AddChildAt(cars.object, "Bay", bay.at, YawOf(bay.facing)));
            footprints->AddPlace(bay.Footprint(), footprints->ofCars);
        }
    }

    void AddBelt(const MapSpan& line) {
        // The first belt makes the shared manager; a map without belts gets none.
        if (!driver.translateArea) driver.translateArea = SceneObject::Create("Belts", map)->Add<G_TranslateAreaMgr>();
        const Ref<SceneObject> belt = Add("Belt", line.Middle(), line.Direction());
        belt->Child("Run")->SetLocalScale({1, 1, line.Length()});
        belt->Child<Mesh>("Run/Arrows")->material.SetFloat("_Length", line.Length());

        const Ref<G_TranslateAreaCtrl> area = belt->Require<G_TranslateAreaCtrl>();
        // A circle around the belt's middle that reaches PathRadius beyond both ends.
        area->MainRadius = line.Length() / 2 + area->PathRadius;
        // Starts at the line's beginning, so the order of the points follows the belt's direction.
        // A length of 8 gives points at 0, 2, 4, 6 and 8; a length of 7 ends at 6.
        for (float along = 0; along <= line.Length(); along += BeltPointSpacing) {
            area->Paths.push_back(AddChildAt(belt, "Point", line.from + line.Direction() * along));
        }
        driver.translateArea->AllAreas.push_back(area);
    }

    // Paints the rooms on it.
    void AddMapBoard(Vec2 at) {
        G_MapPosMapping& panel = *Add("MapBoard", at)->Child<G_MapPosMapping>("Panel");
        // Has to be set before the rooms are painted, because PositionTransform relates the
        // level's size to the panel's.
        panel.AreaSize = InWorld(plan.description.size);
        const Ref<SceneObject> picture = panel.Child("Picture");
        for (const MapDescription::Room& room : plan.description.rooms) {
            // One unit less on each side leaves a gap of two between rooms that share a wall.
            const Rect area = Grown(room.area.Bounds(), -1);
            const Ref<SceneObject> patch = SceneObject::Create(room.name, picture);
            // The patch already counts as a child here. Each new one lies 0.002 further out, so
            // overlapping rooms don't share a plane and later ones go on top, as on the ground.
            const float lift = 0.002f * static_cast<float>(picture->ChildCount());
            patch->SetLocalPosition(panel.PositionTransform(InWorld(area.Center())) - Axis::Forward * lift);
            // A size goes through the same transform as a position, which works only while that
            // scales without an offset. Axis::Forward adds 1 to the depth.
            patch->SetLocalScale(panel.PositionTransform(InWorld(area.size)) + Axis::Forward);
            Mesh& mesh = *patch->Add<Mesh>();
            mesh.shape = Shape::quad;
            mesh.color = plan.kit.FloorNamed(room.floor).colors[0];
            mesh.glow = 0.6f;
        }
    }

    const MapPlan& plan;
    const Ref<SceneObject> map;
    G_LevelControl& driver;
    const Ref<Footprints> footprints;
};

}  // namespace

void BuildItems(const MapPlan& plan, Ref<SceneObject> map, G_LevelControl& driver) {
    ItemBuilder{plan, map, driver}.Build();
}
