/*
 * Switches stage areas and their map marks on and off by bit mask. A next mark changes the map at
 * once and waits for the day-time event to change the areas.
 */
#include "match/roomareas/G_StageMgr.h"

#include "match/roomareas/AI_RoomsAreaMgr.h"
#include "match/world/camera/G_DayTimeCtrl.h"

DEFINE_COMPONENT(G_StageMgr)

void G_StageMgr::OnCreate() {
    G_DayTimeCtrl::OnDayTime().Add(this, [this](bool isDay) {
        if (!isDay) ActriveAreaMark();
    });
}

void G_StageMgr::OnStep() {
    AI_RoomsAreaMgr::GetInstance().ReflashPlayerDistance();
}

void G_StageMgr::SetAreaMark(uint32_t mark) {
    Show(Areas, mark);
    Show(AreaMaps, mark);
}

void G_StageMgr::SetNextAreaMark(uint32_t mark) {
    NextAreaMark = mark;
    Show(AreaMaps, mark);
}

void G_StageMgr::Show(const std::vector<Ref<SceneObject>>& objects, uint32_t mark) const {
    // Limited to 32, since a shift by the full width is undefined, and to the shorter list. A mark
    // of 5 shows areas 0 and 2 and hides the rest.
    const int count = std::min({std::numeric_limits<uint32_t>::digits, Count(Areas), Count(objects)});
    for (int area = 0; area < count; ++area) objects[area]->SetActive((mark >> area) & 1);
}
