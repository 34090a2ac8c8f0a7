// The bot map's life from match to match, and the hiding boxes' places.

#include "match/botmap/G_AI_MapDate.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"

namespace AICtrlData {
namespace {

constexpr std::string_view WinCountKey = "nWinCount_lc";
constexpr float RelinkDistance = 2;

void Relink(const WaypointGraph::List<TrailInfoStruct>& spots, Vec3 itemPosition, int itemIndex) {
    // Matches by position, so it works in whatever order the spots stand. A spot with no item
    // within 2 metres keeps the ID it had.
    const auto near = std::ranges::find_if(
        spots, [&](const auto& spot) { return Distance(spot->Pos, itemPosition) < RelinkDistance; });
    if (near != spots.end()) (*near)->ID = itemIndex;
}

// Peers must agree to the bit: keep the order of the draws and of the products.
Vec3 DrawBoxPlace(const LineArea& area, SeededRandom& random) {
    const CreateLine_s& line = area.Lines[random.Next(0, Count(area.Lines))];
    // The upper bound is exclusive, so this gives 0 to 100 and both ends of the line can be
    // reached.
    const auto percent = static_cast<float>(random.Next(0, 101));
    // On a line of Length 8, a draw of 25 lands 2 metres from StPos. Length comes from the file
    // and is not measured from the two ends.
    return line.StPos + ((Normalized(line.EdPos - line.StPos) * percent) * 0.01f) * line.Length;
}

}  // namespace

G_AI_MapDate::G_AI_MapDate() : nWinCount(std::max(Prefs::GetInt(WinCountKey), 0)) {
    if (!Prefs::HasKey(WinCountKey)) Prefs::SetInt(WinCountKey, 0);
}

G_AI_MapDate& G_AI_MapDate::GetSingle() {
    static AppStatic<G_AI_MapDate> instance;
    return *instance;
}

// The lists are emptied first; the graph is filled later, when the driver reports that its scene
// is set up.
void G_AI_MapDate::WarmUp() {
    CleanAll();
    mLevelCtrl = G_LevelControl::Instance();
    if (mLevelCtrl) mLevelCtrl->OnLevelSceneInit.Set(mLevelCtrl, [this] { SetSceneDataReady(); });
}

void G_AI_MapDate::CleanAll() {
    // Replaces only the graph part of the object, box lines included; mRandom and the win count
    // carry over to the next match.
    static_cast<WaypointGraph&>(*this) = {};
    mZarns.clear();
    mChicken.clear();
    mWarningArea.clear();
    mSaveMemberArea.clear();
    nLastWANum = nLastSMANum = HideGressIdx = 0;
    Ready2Relink = false;
}

void G_AI_MapDate::SetSceneDataReady() {
    // Must be set before loading, which links the spots to the scene's items only when it is true.
    Ready2Relink = true;
    LoadAIMapFromFile(Scene::Name());
    Log::Info("Load data from file!");
}

void G_AI_MapDate::LoadAIMapFromFile(std::string_view path) {
    try {
        // Read finishes before anything is assigned, so a bad file leaves the old lists in place.
        // A good one replaces the box lines too, so LoadBoxCreateArea has to come afterwards.
        static_cast<WaypointGraph&>(*this) = Read(XmlNode::Load(path));
    } catch (const ContentError& error) {
        Log::Error("The bots have no map: {}", error.what());
    }
    if (Ready2Relink) ReLinkAllSceneItem();
}

void G_AI_MapDate::LoadBoxCreateArea(const std::filesystem::path& file) {
    std::optional<std::string> text = Files::Read(file);
    if (!text) return;
    try {
        // Areas are added one by one, so those ahead of a faulty one remain.
        AddLineAreas(XmlNode::Parse(std::move(*text), file.string()));
    } catch (const ContentError& error) {
        Log::Error("The box lines cannot be read: {}", error.what());
    }
}

void G_AI_MapDate::ReLinkAllSceneItem() {
    if (!mLevelCtrl) return;
    const auto& gears = mLevelCtrl->list_gear;
    const auto& obstacles = mLevelCtrl->list_obs;
    for (int index = 0; index < Count(gears); ++index) Relink(Generators, gears[index].gear->object->Position(), index);
    // Spots beyond the number of gears are cut off the end. The minimum keeps resize from growing
    // the list with null pointers.
    Generators.resize(std::min(Generators.size(), gears.size()));
    for (int index = 0; index < Count(obstacles); ++index)
        Relink(Trails, obstacles[index].obs->object->Position(), index);
}

void G_AI_MapDate::ReflashGeneratorPos(const std::vector<Vec3>& gearPositions) {
    // Positions are paired with the list's present order, which the queries change. The IDs follow
    // from positions, hence the new linking afterwards.
    for (size_t index = 0; index < std::min(Generators.size(), gearPositions.size()); ++index)
        Generators[index]->Pos = gearPositions[index];
    if (Ready2Relink) ReLinkAllSceneItem();
}

std::vector<Vec3> G_AI_MapDate::GetAllCreateBoxPos(int count, int seed) {
    std::vector<Vec3> places;
    if (mLineAreas.empty()) return places;
    SeededRandom seeded{seed};
    // A reference, so that draws without a seed advance mRandom itself; a copy would repeat the
    // same places on the next call.
    SeededRandom& random = seed == -1 ? mRandom : seeded;

    float sum = 0;
    for (const LineArea& area : mLineAreas) sum += area.TotalLength;
    for (const LineArea& area : mLineAreas) {
        // For 10 boxes on lengths 30, 20 and 10, the shares are 5, 3 and 1; the loop below places
        // the tenth in a random area.
        for (int share = TruncateToInt((area.TotalLength / sum) * count); share > 0 && Count(places) < count; --share) {
            places.push_back(DrawBoxPlace(area, random));
        }
    }
    while (Count(places) < count) {
        const LineArea& area = mLineAreas[random.Next(0, Count(mLineAreas))];
        places.push_back(DrawBoxPlace(area, random));
    }
    return places;
}

void G_AI_MapDate::SetResult(bool isWin) {
    // Stopping one short of the maximum before adding keeps a very long streak from overflowing.
    nWinCount = isWin ? std::min(nWinCount, INT32_MAX - 1) + 1 : 0;
    Prefs::SetInt(WinCountKey, nWinCount);
}

}  // namespace AICtrlData
