#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "match/botmap/WaypointGraph.h"

class CharacterCtrl;
class G_LevelControl;
class G_SceneAsh;

namespace AICtrlData {

// A place that bots should attend to. Two of one kind are never close together.
struct MarkArea_s {
    Vec3 Pos;
    int nAction = 0;  // Bots that act on it.
};

// What the bots of a match share: the waypoint graph of the scene, who plays, and the marked areas. One lasts the whole
// run and is refilled for each match. Queries that sort reorder its lists in place; "within" is strictly less than.
class G_AI_MapDate : public WaypointGraph {
public:
    using Spot = std::shared_ptr<TrailInfoStruct>;
    using Route = std::vector<Vec3>;

    G_AI_MapDate();
    static G_AI_MapDate& GetSingle();

    SeededRandom mRandom;
    std::vector<Ref<CharacterCtrl>> mZarns, mChicken;  // Each character adds itself.
    List<MarkArea_s> mWarningArea;                     // Gears that are being opened.
    List<MarkArea_s> mSaveMemberArea;                  // Chickens on the fire.

    // Loading. The file is the resource that has the scene's name; a missing or bad one is logged and leaves the
    // graph empty.
    void WarmUp();
    void CleanAll();
    void SetSceneDataReady();
    void LoadAIMapFromFile(std::string_view path);
    void LoadBoxCreateArea(const std::filesystem::path& file);  // Adds the box lines of a file on disk, if it exists.
    void ReLinkAllSceneItem();
    void ReflashGeneratorPos(const std::vector<Vec3>& gearPositions);

    // Up to three points that lead away from the threat into the next room. False when it could only guess.
    bool GetEscapePath(const PathInfoStruct* currentNode, Vec3 position, Vec3 threat, Route& route);
    Vec3 GetRandomPathNode();  // The origin when there is none.
    Vec3 GetRandomPathNode_byRoom(int room, Vec3 fallback);

    // The gear that a chicken should work on, which counts it as sent there.
    // `penalty` adds to a gear's cost, as a distance.
    Spot GetGeneratorPos_OnNavSys(Vec3 position, Route& route,
                                  const std::function<float(const TrailInfoStruct&)>& penalty = {});
    int GetGenerator_Zarn(float distance, Vec3 position) const;  // The first gear that near, or -1.
    std::optional<Vec3> GetRandomGeneratorPos(Vec3 position, float minDistance, bool includeOpened);
    // Whether enough gears are open. One that has just opened counts from the next call.
    bool CheckAllGenerator();
    int GetOpenGenNum() const;

    // The nearest exit that is nearer to the bot than to the enemy.
    Spot GetExitPos_OnNavSys(Vec3 position, Route& route, std::optional<Vec3> enemy);
    Spot GetExitPos_OnNavSys_Closest(Vec3 position, Route& route);

    void AddWarningArea(Vec3 position);
    void RemoveWarningArea(Vec3 position);
    void AddSaveMemberArea(Vec3 position);
    void RemoveSaveMemberArea(Vec3 position);
    // True once after the number of areas has changed; the nearest is then the first.
    bool CheckWarningArea(Vec3 position);
    bool CheckSaveMemberArea(Vec3 position);

    Ref<CharacterCtrl> GetClosetChicken(Vec3 position, bool includeBoxed) const;
    // These two give the first that qualifies, not the nearest.
    std::optional<Vec3> GetClosetBox(Vec3 position, Vec3 threat, float maxDistance) const;
    Ref<G_SceneAsh> GetClosetAsh(Vec3 position, float maxDistance) const;

    // The same on every client for one seed; -1 draws from mRandom. Empty on a map without box lines.
    std::vector<Vec3> GetAllCreateBoxPos(int count, int seed);
    int GetHideGressIdx() { return HideGressIdx++; }
    AreaMask HideBoxArea() const { return NavMesh::MaskOf("HideBoxArea"); }

    // The player's wins in a row, which make the bots harder.
    int WinCount() const { return nWinCount; }
    void SetResult(bool isWin);

private:
    float GearValue(const TrailInfoStruct& spot) const;
    void LeadThroughNextRoom(const TrailInfoStruct& gate, int fromRoom, const DoorWayInfoStruct* doorBehind,
                             Vec3 threat, Route& route);

    Ref<G_LevelControl> mLevelCtrl;
    bool Ready2Relink = false;
    int HideGressIdx = 0;
    int nLastWANum = 0, nLastSMANum = 0;
    int nWinCount = 0;
};

}  // namespace AICtrlData
