/*
 * Refills a bomb pile by the match clock. Init or GroupReset starts the delay, OnStep tracks its
 * progress until the ready time, then shows the full pile and marks it on the HUD for two seconds.
 */
#include "match/world/bombs/G_BoomGroup.h"

#include "match/MatchHud.h"
#include "match/world/bombs/BombLooks.h"
#include "match/world/driver/G_LevelControl.h"

DEFINE_COMPONENT(G_BoomGroup)

void G_BoomGroup::Init(int groupId, uint32_t readyAt) {
    id = groupId;
    G_LevelControl::Instance()->uiLevel->BoomAdd(this);
    GroupReset(readyAt);
    isInit = true;
}

void G_BoomGroup::GroupReset(uint32_t readyAt) {
    initTime = G_LevelControl::Instance()->GetSTimeToFloat();
    okTime = readyAt / 1000.0f;
    state = BoomGroupState::delay;
    ShowBombLooks(*object, {"Down"});
}

void G_BoomGroup::OnStep() {
    if (!isInit || state != BoomGroupState::delay) return;
    const float now = G_LevelControl::Instance()->GetSTimeToFloat();
    // From 4 s to 10 s, a clock at 7 s gives 0.5. A ready time already past gives 1 and avoids
    // dividing by zero.
    delayTime = okTime > initTime ? Clamp01((now - initTime) / (okTime - initTime)) : 1;
    if (now < okTime) return;

    state = BoomGroupState::wait;
    ShowBombLooks(*object, {"Down", "Normal"});
    // An earlier run still waiting would switch the new mark off too soon.
    StopRoutine("ShowBoomEventDelay");
    StartRoutine("ShowBoomEventDelay", ShowBoomEventDelay());
}

Routine G_BoomGroup::ShowBoomEventDelay() {
    const Ref<MatchHud> hud = G_LevelControl::Instance()->uiLevel;
    hud->SetBoomEvent(object, true);
    co_await Seconds{2};
    hud->SetBoomEvent(object, false);
}
