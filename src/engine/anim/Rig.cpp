/*
 * Applies sampled clip values to parts below a root. Mix gathers the weighted samples for each
 * slot without writing; Move builds on it to write one blended pose, and Switch writes a clip's
 * switch tracks directly. Both writers remember a slot's value at rest, to blend from it or return
 * to it. Parts are cached by name alone, so a rig has to stay with one root.
 */
#include "engine/anim/Rig.h"

#include "engine/anim/ClipData.h"
#include "engine/core/Strings.h"

Ref<SceneObject> Rig::FindPart(Ref<SceneObject> root, const std::string& name) {
    if (name == ".") return root;
    auto entry = std::ranges::find(parts, name, &decltype(parts)::value_type::first);
    if (entry == parts.end()) entry = parts.insert(entry, {name, {}});
    // A missing part is looked for again: a weapon may be mounted later.
    if (!entry->second) entry->second = Contains(name, "/") ? root->Find(name) : root->FindDeep(name);
    return entry->second;
}

std::span<const PartMix> Rig::Mix(Ref<SceneObject> root, std::span<const ClipSample> samples) {
    mixes.clear();
    for (const ClipSample& sample : samples) {
        for (const ClipTrack& track : sample.clip->tracks) {
            const PartSlot slot{FindPart(root, track.part), track.property};
            if (!slot.part) continue;
            auto mix = std::ranges::find(mixes, slot, &PartMix::slot);
            if (mix == mixes.end()) mix = mixes.emplace(mix, slot);
            mix->Add(sample.clip->Sample(track, sample.cycles), sample.weight);
        }
    }
    return mixes;
}

void Rig::Move(Ref<SceneObject> root, ClipSample sample) {
    for (const PartMix& mix : Mix(root, {&sample, 1})) {
        const Vec4 present = mix.slot.Read();
        auto change = std::ranges::find(moved, mix.slot, &Change::slot);
        if (change == moved.end()) change = moved.insert(change, {mix.slot, present, present});
        // Say the rest is 2 and the last call wrote 5: reading 5 keeps 2 as the base, while
        // reading 7 makes 7 the new rest.
        if (present != change->written) change->rest = present;
        mix.slot.Write(mix.ApplyTo(change->rest));
        // Read back, as the test above compares exactly with what the slot gives.
        change->written = mix.slot.Read();
    }
}

void Rig::Switch(Ref<SceneObject> root, ClipSample sample) {
    if (switched.empty() && sample.clip->switches.empty()) return;

    // After the loop, `earlier` holds just the slots that this clip does not switch.
    std::vector<Change> earlier = std::exchange(switched, {});
    for (const ClipTrack& track : sample.clip->switches) {
        const PartSlot slot{FindPart(root, track.part), track.property};
        if (!slot.part) continue;
        Vec4 rest = slot.Read();
        if (const auto known = std::ranges::find(earlier, slot, &Change::slot); known != earlier.end()) {
            rest = known->rest;
            earlier.erase(known);
        }
        switched.push_back({slot, rest, sample.clip->Sample(track, sample.cycles)});
    }

    // A copy, as a write below may destroy `switched` along with the rig.
    std::vector<Change> due = switched;
    for (const Change& change : earlier) due.push_back({change.slot, change.rest, change.rest});
    for (const Change& change : due) {
        if (change.slot.part) change.slot.Write(change.written);
    }
}
