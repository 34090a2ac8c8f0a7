/*
 * Reads clips from XML and hands them out as shared, constant data. Parse splits a path into file
 * and clip name, ClipsOf loads a file at its first use and keeps its clips, and Data::Read turns
 * one Clip element into tracks, switches and events and settles its length. Faulty content throws,
 * while Data::Find gives an empty clip for an unknown name.
 */
#include "engine/anim/AnimationClip.h"

#include <map>

#include "engine/anim/ClipData.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/storage/Xml.h"

namespace {

using Ease = Keyframes::Ease;

// The length of a clip that is one still pose.
constexpr float StillLength = 1;

constexpr std::pair<std::string_view, PartProperty> KeyedAttributes[] = {
    {"pos", PartProperty::position}, {"rot", PartProperty::rotation}, {"scale", PartProperty::scale},
    {"color", PartProperty::color},  {"alpha", PartProperty::alpha},  {"active", PartProperty::active}};

AppStatic<std::map<std::string, std::vector<AnimationClip>, std::less<>>> clipsByFile;

Vec4 ParseValue(std::string_view text, PartProperty property) {
    if (property == PartProperty::active) return Vec4{Parse<bool>(text) ? 1.0f : 0.0f};
    if (property == PartProperty::alpha) return Vec4{Parse<float>(text)};
    if (property == PartProperty::color) {
        const Color color = Color::Parse(Trim(text));
        return {color.r, color.g, color.b, color.a};
    }
    const auto words = SplitWords(text);
    const bool isScale = property == PartProperty::scale;
    if (isScale && words.size() == 1) return Vec4{Parse<float>(words[0])};
    if (words.size() != 2 && words.size() != 3) throw FormatError{"\"" + std::string{text} + "\" is no vector"};
    // An axis left out gets the value that changes nothing: "2 3" becomes 2, 3, 0 as a position
    // and 2, 3, 1 as a scale.
    Vec4 value{isScale ? 1.0f : 0.0f};
    for (size_t axis = 0; axis < words.size(); ++axis) value[static_cast<int>(axis)] = Parse<float>(words[axis]);
    return value;
}

std::vector<Keyframes::Key> ParseKeys(std::string_view text, PartProperty property) {
    if (!Contains(text, ":")) return {{0, ParseValue(text, property)}};
    std::vector<Keyframes::Key> keys;
    for (const std::string& key : Split(text, ';')) {
        if (Trim(key).empty()) continue;
        const auto halves = Split(key, ':');
        if (halves.size() != 2) throw FormatError{"\"" + key + "\" is not \"time: value\""};
        const float time = Parse<float>(halves[0]);
        // Equal times are refused too, so the keys rise strictly in time.
        if (!keys.empty() && time <= keys.back().time) throw FormatError{"the keys are out of order"};
        keys.push_back({time, ParseValue(halves[1], property)});
    }
    return keys;
}

// What swaps left and right in a value.
Vec4 MirrorFactor(PartProperty property) {
    // Mirrors along the x axis: a rotation of 30 10 5 becomes 30 -10 -5. Scale, color, alpha and
    // active stay as they are.
    if (property == PartProperty::position) return {-1, 1, 1, 1};
    if (property == PartProperty::rotation) return {1, -1, -1, 1};
    return Vec4{1};
}

Ease ReadEase(const XmlNode& element, Ease fallback) {
    const auto name = element.FindAttribute("ease");
    if (!name) return fallback;
    if (*name == "smooth") return Ease::smooth;
    if (*name == "linear") return Ease::linear;
    if (*name == "step") return Ease::step;
    element.Fail("unknown ease \"" + std::string{*name} + "\"");
}

void ReadTrack(const XmlNode& element, Ease clipEase, AnimationClip::Data& clip) {
    element.AllowOnly({"part", "mirror", "mirrorDelay", "ease", "pos", "rot", "scale", "color", "alpha", "active"});
    for (const auto& [attribute, property] : KeyedAttributes) {
        const auto text = element.FindAttribute(attribute);
        if (!text) continue;
        std::vector<Keyframes::Key> keys;
        try {
            keys = ParseKeys(*text, property);
        } catch (const FormatError& error) {
            element.Fail(std::string{attribute} + ": " + error.what());
        }
        const bool isSwitch = property == PartProperty::active;
        // A flag cannot be half on, so a switch steps whatever ease the track or the clip names.
        const Ease ease = isSwitch ? Ease::step : ReadEase(element, clipEase);
        auto& tracks = isSwitch ? clip.switches : clip.tracks;
        tracks.push_back({element.Get<std::string>("part"), property, {keys, ease, clip.loop}});
        // Only the keys count here: a twin's mirrorDelay does not lengthen the clip.
        clip.length = std::max(clip.length, tracks.back().keys.EndTime());

        if (const auto twin = element.FindAttribute("mirror")) {
            // Done after the part's own track was added, so just the twin is mirrored.
            for (Keyframes::Key& key : keys) key.value *= MirrorFactor(property);
            tracks.push_back({std::string{*twin}, property, {keys, ease, clip.loop}, element.Get("mirrorDelay", 0.0f)});
        }
    }
}

const std::vector<AnimationClip>& ClipsOf(std::string_view file) {
    if (const auto known = clipsByFile->find(file); known != clipsByFile->end()) return known->second;

    const XmlNode root = XmlNode::Load(file);
    std::vector<AnimationClip> clips;
    // A file whose root is a Clip names it after the file unless it has a name of its own:
    // "ui/Open" gives "Open". Without a slash, npos + 1 is 0 and the whole path is the name.
    if (root.Name() == "Clip") clips.push_back(AnimationClip::Data::Read(root, file.substr(file.rfind('/') + 1)));
    for (const XmlNode& element : root.Children(root.Name() == "Clips" ? "" : "Clip")) {
        clips.push_back(AnimationClip::Data::Read(element, element.Get<std::string>("name")));
    }
    // A map does not move its entries on later inserts, so the reference stays good while other
    // files load. A file that failed has thrown before this and is read again at its next use.
    return clipsByFile->emplace(file, std::move(clips)).first->second;
}

}  // namespace

AnimationClip AnimationClip::Data::Read(const XmlNode& element, std::string_view defaultName) {
    if (element.Name() != "Clip") element.Fail("expected a Clip");
    element.AllowOnly({"name", "length", "loop", "ease"});
    Data clip;
    clip.name = element.Get("name", std::string{defaultName});
    // Read before the children, since each track copies the loop flag.
    clip.loop = element.Get("loop", false);
    for (const XmlNode& child : element.Children()) {
        if (child.Name() == "Track") {
            ReadTrack(child, ReadEase(element, Ease::smooth), clip);
        } else if (child.Name() == "Event") {
            child.AllowOnly({"time", "handler", "value"});
            clip.events.push_back(
                {child.Get<float>("time"), child.Get<std::string>("handler"), child.Get<std::string>("value", "0")});
            clip.length = std::max(clip.length, clip.events.back().time);
        } else {
            child.Fail("expected a Track or an Event");
        }
    }
    // Stable, so that events at the same time keep the order of the file. The check of the last
    // event below relies on the sort.
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
    // Without a length in the file, the clip ends at its last key or event: keys up to 0.4 and an
    // event at 0.6 give 0.6. A length of 0.5 would then be refused because of the event, though
    // keys may lie past the end.
    clip.length = element.Get("length", clip.length > 0 ? clip.length : StillLength);
    // Playback divides by the length.
    if (clip.length <= 0) element.Fail("the length must be above 0");
    if (!clip.events.empty() && clip.events.back().time > clip.length) element.Fail("an event lies after the end");
    return AnimationClip{std::make_shared<const Data>(std::move(clip))};
}

AnimationClip AnimationClip::Data::Find(std::string_view file, std::string_view name) {
    const auto& clips = ClipsOf(file);
    const auto found = std::ranges::find(clips, name, &AnimationClip::Name);
    return found == clips.end() ? AnimationClip{} : *found;
}

AnimationClip AnimationClip::Parse(std::string_view path) {
    if (path.empty()) return {};
    const size_t colon = path.find(':');
    if (colon == path.npos) {
        // A bare path is enough only when the file holds a single clip; otherwise this falls
        // through to the error.
        if (const auto& clips = ClipsOf(path); clips.size() == 1) return clips.front();
    } else if (AnimationClip clip = Data::Find(path.substr(0, colon), path.substr(colon + 1))) {
        return clip;
    }
    throw FormatError{"\"" + std::string{path} + "\" does not name a clip"};
}

const AnimationClip::Data& AnimationClip::Content() const {
    if (!data) throw std::logic_error{"the animation clip is empty"};
    return *data;
}

const std::string& AnimationClip::Name() const {
    return Content().name;
}

float AnimationClip::Length() const {
    return Content().length;
}
