/*
 * Loads animation controllers from XML and keeps them by path. On a miss, Parse runs a
 * ControllerReader, which first declares parameters and states by name and then reads states and
 * transitions, turning those names into indices. That order lets a transition name a state that
 * stands further down. Content that does not fit ends in Fail on the element concerned, and only a
 * finished controller enters the cache.
 */
#include <map>

#include "engine/anim/ClipData.h"
#include "engine/anim/ControllerData.h"
#include "engine/core/Strings.h"
#include "engine/storage/Xml.h"

namespace {

constexpr float DefaultFadeSeconds = 0.1f;
constexpr float DefaultSmoothingSeconds = 0.08f;

constexpr std::pair<std::string_view, ParameterKind> ParameterLists[] = {{"floats", ParameterKind::real},
                                                                         {"ints", ParameterKind::whole},
                                                                         {"bools", ParameterKind::flag},
                                                                         {"triggers", ParameterKind::trigger}};

// Keyed by the path text as given. The transparent std::less<> lets find take a string_view
// without building a string.
AppStatic<std::map<std::string, AnimatorController, std::less<>>> controllersByPath;

std::vector<std::string_view> WordsOf(const XmlNode& element, std::string_view attribute) {
    std::vector<std::string_view> words = SplitWords(element.FindAttribute(attribute).value_or(""));
    for (std::string_view& word : words) {
        // Lists may be written with or without commas: "0.5, 1" yields 0.5 and 1.
        if (word.ends_with(',')) word.remove_suffix(1);
    }
    return words;
}

float NumberIn(const XmlNode& element, std::string_view text) {
    const auto number = TryParse<float>(text);
    if (!number) element.Fail(fmt::format("\"{}\" is no number", text));
    return *number;
}

// Good for one Read, which moves the result out. File names are held as views, so the path passed
// in must outlive the reader.
class ControllerReader {
public:
    explicit ControllerReader(std::string_view path) : root(XmlNode::Load(path)), clipFiles(WordsOf(root, "clips")) {
        // The controller's own file is searched first, so its clip wins over one of the same name
        // from `clips`.
        clipFiles.insert(clipFiles.begin(), path);
    }

    AnimatorController::Data Read() {
        if (root.Name() != "Controller") root.Fail("expected a Controller");
        root.AllowOnly({"clips", "floats", "ints", "bools", "triggers"});
        DeclareNames();
        // DeclareNames added one entry for each State in document order, so this iterator keeps
        // step with the loop. The list must not grow from here on, or the iterator would dangle.
        auto state = data.states.begin();
        for (const XmlNode& child : root.Children()) {
            if (child.Name() == "State") {
                ReadState(child, *state++);
            } else if (child.Name() == "Any") {
                data.anyStateTransitions.push_back(ReadTransition(child));
            } else if (child.Name() != "Clip") {
                child.Fail("expected a State, an Any or a Clip");
            }
        }
        return std::move(data);
    }

private:
    void DeclareNames() {
        for (const auto& [attribute, kind] : ParameterLists) {
            for (const std::string_view name : WordsOf(root, attribute)) {
                // A name must be unique across all four lists, because conditions look a parameter
                // up by name alone.
                if (data.FindParameter(name) >= 0) root.Fail(fmt::format("a second parameter \"{}\"", name));
                data.parameters.push_back({std::string{name}, kind});
            }
        }
        for (const XmlNode& element : root.Children("State")) {
            const auto name = element.Get<std::string>("name");
            if (data.FindState(name) >= 0) element.Fail(fmt::format("a second state \"{}\"", name));
            data.states.push_back({name});
        }
        if (data.states.empty()) root.Fail("a controller needs a State");
    }

    int ParameterNamed(const XmlNode& element, std::string_view name) const {
        const int index = data.FindParameter(name);
        if (index < 0) element.Fail(fmt::format("unknown parameter \"{}\"", name));
        return index;
    }

    int StateNamed(const XmlNode& element, std::string_view name) const {
        const int index = data.FindState(name);
        if (index < 0) element.Fail(fmt::format("unknown state \"{}\"", name));
        return index;
    }

    // Takes the first match in the order of clipFiles. Failing that, a name with a slash or a
    // colon goes to AnimationClip::Parse, whose FormatError is turned into a failure of this
    // element.
    AnimationClip ClipNamed(const XmlNode& element, std::string_view name) const {
        for (const std::string_view file : clipFiles) {
            if (AnimationClip clip = AnimationClip::Data::Find(file, name)) return clip;
        }
        if (name.find_first_of("/:") == name.npos) element.Fail(fmt::format("unknown clip \"{}\"", name));
        try {
            return AnimationClip::Parse(name);
        } catch (const FormatError& error) {
            element.Fail(error.what());
        }
    }

    void ReadState(const XmlNode& element, AnimatorState& state) const {
        element.AllowOnly({"name", "clip", "speed", "next", "fade", "blend", "smoothing"});
        state.speed = element.Get("speed", 1.0f);
        state.smoothing = element.Get("smoothing", DefaultSmoothingSeconds);
        for (const std::string_view name : WordsOf(element, "blend")) {
            state.blendParameters.push_back(ParameterNamed(element, name));
        }
        if (state.blendParameters.size() > 2) element.Fail("a blend takes one or two floats");

        std::vector<BlendPoint> points;
        for (const XmlNode& child : element.Children()) {
            if (child.Name() == "To") {
                state.transitions.push_back(ReadTransition(child));
            } else if (child.Name() == "Point") {
                points.push_back(ReadPoint(child, state.blendParameters.size()));
            } else {
                child.Fail("expected a To or a Point");
            }
        }
        // Without a Point the state has a single clip, named like the state itself unless `clip`
        // says otherwise.
        if (points.empty()) points.push_back({ClipNamed(element, element.Get("clip", state.name))});
        // AnimatorState::Weigh does a binary search over rows by y and over points by x, so both
        // must rise. Points at (1, 0), (0, 0) and (0, 1) become one row of (0, 0) and (1, 0) and a
        // second row of (0, 1).
        std::ranges::stable_sort(points, {}, [](const BlendPoint& point) { return std::pair{point.at.y, point.at.x}; });
        for (const BlendPoint& point : points) {
            if (state.rows.empty() || state.rows.back().front().at.y != point.at.y) state.rows.emplace_back();
            state.rows.back().push_back(point);
        }

        if (const auto next = element.FindAttribute("next")) {
            // `next` is a transition without conditions that is due after one full cycle. It comes
            // behind those of the To elements.
            state.transitions.push_back({.target = StateNamed(element, *next),
                                         .exitCycles = 1,
                                         .fadeSeconds = element.Get("fade", DefaultFadeSeconds)});
        }
    }

    BlendPoint ReadPoint(const XmlNode& element, size_t dimensions) const {
        element.AllowOnly({"clip", "at", "speed"});
        const auto place = WordsOf(element, "at");
        // A state without `blend` has zero dimensions, so a Point inside it fails here too.
        if (place.empty() || place.size() != dimensions) element.Fail("`at` needs a number for each float of `blend`");
        return {ClipNamed(element, element.Get<std::string>("clip")),
                {NumberIn(element, place[0]), dimensions > 1 ? NumberIn(element, place[1]) : 0},
                element.Get("speed", 1.0f)};
    }

    AnimatorTransition ReadTransition(const XmlNode& element) const {
        element.AllowOnly({"state", "when", "exit", "fade"});
        AnimatorTransition transition;
        transition.target = StateNamed(element, element.Get<std::string>("state"));
        transition.fadeSeconds = element.Get("fade", DefaultFadeSeconds);
        for (const std::string_view text : WordsOf(element, "when")) {
            const AnimatorCondition condition = ReadCondition(element, text);
            transition.conditions.push_back(condition);
            // Only a trigger that must be set is used up. A negated one is merely tested.
            if (data.parameters[condition.parameter].kind == ParameterKind::trigger && !condition.negated) {
                transition.triggers.push_back(condition.parameter);
            }
        }
        // With conditions and no `exit`, exitCycles stays empty. With neither, the transition
        // waits for one cycle. A given `exit` of 0.5 is taken in both cases.
        if (element.FindAttribute("exit") || transition.conditions.empty()) {
            transition.exitCycles = element.Get("exit", 1.0f);
        }
        return transition;
    }

    // Reads forms such as "grounded", "!grounded" and "speed>0.5". The last gives the parameter
    // speed, the test above and the threshold 0.5. Without a sign, substr takes the whole text and
    // the test stays isSet.
    AnimatorCondition ReadCondition(const XmlNode& element, std::string_view text) const {
        using Test = AnimatorCondition::Test;
        AnimatorCondition condition;
        condition.negated = text.starts_with('!');
        if (condition.negated) text.remove_prefix(1);
        const size_t sign = text.find_first_of("<=>");
        condition.parameter = ParameterNamed(element, text.substr(0, sign));
        if (sign != text.npos) {
            condition.test = text[sign] == '>' ? Test::above : text[sign] == '<' ? Test::below : Test::equal;
            condition.threshold = NumberIn(element, text.substr(sign + 1));
        }
        return condition;
    }

    // Must be declared before clipFiles, whose initialiser reads it: members are initialised in
    // the order of declaration.
    XmlNode root;
    std::vector<std::string_view> clipFiles;
    AnimatorController::Data data;
};

}  // namespace

// An empty path gives a controller without data. Otherwise the cached controller and the returned
// one share a single constant Data.
AnimatorController AnimatorController::Parse(std::string_view path) {
    if (path.empty()) return {};
    if (const auto known = controllersByPath->find(path); known != controllersByPath->end()) return known->second;
    AnimatorController controller;
    controller.data = std::make_shared<const Data>(ControllerReader{path}.Read());
    controllersByPath->emplace(path, controller);
    return controller;
}
