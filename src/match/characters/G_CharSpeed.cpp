/*
 * Turns a base speed and a changing set of adds and factors into one final speed. The setters
 * append to one of two lists and answer an id, which can then be put in a slot, so that setting
 * the slot again drops the earlier change. OnStep alone works out the result and runs down the
 * timers, so an added, removed or reset change shows in UsingSpeed only after the next step.
 */
#include "match/characters/G_CharSpeed.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "match/characters/CharacterCtrl.h"

namespace {

using Changes = std::vector<G_CharSpeed::SpeedChanceInfo>;

// Each list has its own counter, so an add and a factor can share an id; it takes the SpeedType as
// well to name a change.
int Append(Changes& changes, int& nextId, float amount, float seconds) {
    // Only exactly Forever makes a change lasting. With 0 seconds it is timed, counts in the first
    // step that reaches it and is then erased.
    changes.push_back({nextId, amount, seconds != G_CharSpeed::Forever, seconds});
    return nextId++;
}

void RemoveFirst(Changes& changes, int id) {
    const auto found = std::ranges::find(changes, id, &G_CharSpeed::SpeedChanceInfo::id);
    if (found != changes.end()) changes.erase(found);
}

bool Contains(const Changes& changes, int id) {
    return std::ranges::find(changes, id, &G_CharSpeed::SpeedChanceInfo::id) != changes.end();
}

// A lasting change stays until it is removed.
bool Expires(G_CharSpeed::SpeedChanceInfo& change) {
    // The && keeps lasting changes from being counted down. With 0.05 seconds and steps of 0.02,
    // the time goes 0.03, 0.01, -0.01, so the change counts in three steps.
    return change.useTime && (change.timeNow -= Time::DeltaTime) <= 0;
}

template <class Slot>
G_CharSpeed::SpeedInfo Lookup(const std::map<Slot, G_CharSpeed::SpeedInfo>& slots, Slot slot) {
    const auto found = slots.find(slot);
    // An empty slot gives id -1. Ids start at 0, so removing it does nothing and Holds answers
    // false.
    return found == slots.end() ? G_CharSpeed::SpeedInfo{} : found->second;
}

}  // namespace

DEFINE_COMPONENT(G_CharSpeed)

void G_CharSpeed::OnCreate() {
    ctrl = Get<CharacterCtrl>();
}

int G_CharSpeed::SetSpeedAdd(float add, float seconds) {
    return Append(list_speedAdd, sAddMax, add, seconds);
}

int G_CharSpeed::SetSpeedMul(float factor, float seconds) {
    return Append(list_speedMul, sMulMax, factor, seconds);
}

int G_CharSpeed::SetSpeedChance(SpeedType type, float chance, float seconds) {
    switch (type) {
        case SpeedType::add: return SetSpeedAdd(chance, seconds);
        case SpeedType::mul: return SetSpeedMul(chance, seconds);
    }
    return -1;
}

void G_CharSpeed::RemoveSpeedAdd(int id) {
    RemoveFirst(list_speedAdd, id);
}

void G_CharSpeed::RemoveSpeedMul(int id) {
    RemoveFirst(list_speedMul, id);
}

bool G_CharSpeed::CheakSpeedAdd(int id) const {
    return Contains(list_speedAdd, id);
}

bool G_CharSpeed::CheakSpeedMul(int id) const {
    return Contains(list_speedMul, id);
}

void G_CharSpeed::RemoveSpeedChance(SpeedInfo change) {
    change.type == SpeedType::add ? RemoveSpeedAdd(change.id) : RemoveSpeedMul(change.id);
}

bool G_CharSpeed::Holds(SpeedInfo change) const {
    return change.type == SpeedType::add ? CheakSpeedAdd(change.id) : CheakSpeedMul(change.id);
}

void G_CharSpeed::SetLmSpeedId(LMSpeedType slot, SpeedType type, int id) {
    // The id must be that of a new change: passing the one already held would remove that very
    // change here.
    RemoveSpeedChance(Lookup(dic_lmSpeed, slot));
    dic_lmSpeed[slot] = {type, id};
}

void G_CharSpeed::SetCkSpeedId(CKSpeedType slot, SpeedType type, int id) {
    RemoveSpeedChance(Lookup(dic_ckSpeed, slot));
    dic_ckSpeed[slot] = {type, id};
}

G_CharSpeed::SpeedInfo G_CharSpeed::GetLmSpeedId(LMSpeedType slot) const {
    return Lookup(dic_lmSpeed, slot);
}

G_CharSpeed::SpeedInfo G_CharSpeed::GetCkSpeedId(CKSpeedType slot) const {
    return Lookup(dic_ckSpeed, slot);
}

bool G_CharSpeed::CheakLmSpeedId(std::span<const LMSpeedType> slots) const {
    // A slot keeps its id after the change has run out, so the list decides. No slots at all gives
    // false.
    return std::ranges::any_of(slots, [this](LMSpeedType slot) { return Holds(GetLmSpeedId(slot)); });
}

bool G_CharSpeed::CheakCkSpeedId(std::span<const CKSpeedType> slots) const {
    return std::ranges::any_of(slots, [this](CKSpeedType slot) { return Holds(GetCkSpeedId(slot)); });
}

// Slots and id counters stay as they are. Since ids are not handed out again, an old id in a slot
// can't match a later change.
void G_CharSpeed::ResetSpeed(bool clearAdds, bool clearFactors) {
    if (clearAdds) list_speedAdd.clear();
    if (clearFactors) list_speedMul.clear();
}

// A change still counts in the frame in which it runs out. Once the product is 0, the later factors wait.
void G_CharSpeed::OnStep() {
    float sum = 0;
    for (auto change = list_speedAdd.begin(); change != list_speedAdd.end();) {
        sum += change->num;
        change = Expires(*change) ? list_speedAdd.erase(change) : change + 1;
    }
    float product = 1;
    for (auto change = list_speedMul.begin(); change != list_speedMul.end() && product != 0;) {
        product *= change->num;
        change = Expires(*change) ? list_speedMul.erase(change) : change + 1;
    }
    // With speed 4, adds 1 and -2 and a factor of 0.5, this gives (4 - 1) * 0.5 = 1.5. A negative
    // product counts as 0.
    usingSpeed = (speed + sum) * std::max(0.0f, product);
}
