/*
 * Checks the screen's layout by comparing rectangles in pixels. LayoutIsSound takes the window
 * through several sizes, lets the engine run some frames at each, and joins what LayoutFaults
 * finds into one test result. LayoutFaults looks at each visible label by itself, then against the
 * labels before it in the list, and last at the names in the world against each other and those
 * labels. The list's order matters, since Clash takes a later widget to be drawn over an earlier
 * one.
 */
#include "support/LayoutCheck.h"

#include <cstdlib>
#include <regex>

#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "support/BuildFolder.h"

namespace {

constexpr Vec2i WindowSizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
constexpr int SettleFrames = 2;
// Slack at the screen's edges and between texts: in a 1280x720 window an area may reach from -1 to
// 1281 across, and two texts may share a strip one pixel wide.
constexpr float EdgeTolerance = 1;  // Pixels.

bool IsOnScreen(const Rect& area) {
    return glm::all(glm::greaterThanEqual(area.min, Vec2{-EdgeTolerance})) &&
           glm::all(glm::lessThanEqual(area.Max(), Vec2{Screen::Size()} + EdgeTolerance));
}

// What lies in a mask scrolls, so it may be cut off.
bool IsMasked(Ref<SceneObject> widget) {
    return bool(widget->GetInParents<Mask>());
}

// An input field's label is empty until something is typed, and shows whatever that is.
bool IsTypedInto(Ref<Text> label) {
    // Only the label that the field fills is meant; another text inside the field, such as a hint,
    // is still checked.
    const auto field = label->object->GetInParents<InputField>();
    return field && field->label == label;
}

// Gives the first fault only, so the order of the tests decides which one a label with several is
// reported for.
std::optional<std::string> FaultOf(const Text& label) {
    static const std::regex rawKey{R"(string_\w+|^[a-z]+[A-Za-z0-9]*_\w+$|\{\d+(:[^}]*)?\}|TODO)"};
    const std::string shown = label.ShownText();
    if (Trim(shown).empty()) return "the label is empty";
    if (std::regex_search(shown, rawKey)) return Format("\"{0}\" is a raw key or pattern", shown);
    if (label.Overflows()) return Format("\"{0}\" overflows its box", shown);
    if (!IsMasked(label.object) && !IsOnScreen(InkOnScreen(label))) return Format("\"{0}\" runs off the screen", shown);
    // Spaces and line breaks draw nothing, and U+FE0F only selects how the character before it
    // looks, so none of them needs a glyph.
    const auto isMissing = [](char32_t code) { return code > U' ' && code != U'\uFE0F' && !Font::HasGlyph(code); };
    if (std::ranges::any_of(ToUtf32(shown), isMissing)) return Format("\"{0}\" lacks a glyph", shown);
    return std::nullopt;
}

// Two labels clash unless something that is drawn between them, such as a dialog, covers the spot.
bool Clash(const std::vector<Ref<SceneObject>>& visible, size_t lower, size_t upper) {
    // Both indices must be those of widgets with a Text, and `lower` the smaller one.
    const Rect a = InkOnScreen(*visible[lower]->Get<Text>());
    const Rect b = InkOnScreen(*visible[upper]->Get<Text>());
    const Vec2 min = glm::max(a.min, b.min), max = glm::min(a.Max(), b.Max());
    if (max.x - min.x <= EdgeTolerance || max.y - min.y <= EdgeTolerance) return false;

    // The middle of the shared area stands for all of it in the tests below.
    const Vec2 spot = (min + max) * 0.5f;
    // Outside its mask a label is cut off, so nothing of it shows at the spot.
    for (const size_t label : {lower, upper}) {
        const auto mask = visible[label]->GetInParents<Mask>();
        if (mask && !Widgets::ScreenRect(mask->object).Contains(spot)) return false;
    }
    // An image drawn after the lower label and before the upper one hides the lower. From half
    // opaque on, it counts as a cover.
    for (size_t between = lower + 1; between < upper; ++between) {
        const auto image = visible[between]->Get<Image>();
        if (image && image->color.a >= 0.5f && Widgets::ScreenRect(image->object).Contains(spot)) return false;
    }
    return true;
}

// Texts that stand in the world, such as the names over characters, as the main camera shows them: without the blank
// above and below the glyphs, and only what lies at least partly on the screen.
struct WorldLabel {
    Ref<WorldText> text;
    Rect area;
};

std::vector<WorldLabel> WorldLabelsInView() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {};
    std::vector<WorldLabel> labels;
    for (const Ref<WorldText>& text : Scene::FindAll<WorldText>()) {
        if (!text->Enabled() || !text->object->ActiveInHierarchy() || Trim(text->text).empty()) continue;
        if (!camera->cullingMask.Has(text->object->layer)) continue;
        const std::optional<Rect> area = ScreenRectOf(*text, *camera);
        if (!area || !area->Overlaps(Rect{{0, 0}, Vec2{Screen::Size()}})) continue;
        // Takes 15% off the top and the bottom: an area 40 pixels high loses 6 at each end and
        // keeps 28.
        const Vec2 blank{0, area->size.y * 0.15f};
        labels.push_back({text, {area->min + blank, area->size - 2.0f * blank}});
    }
    return labels;
}

// Unlike Clash, this asks only whether the areas overlap, not whether something hides the spot.
bool Covers(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.min, b.min), max = glm::min(a.Max(), b.Max());
    return max.x - min.x > EdgeTolerance && max.y - min.y > EdgeTolerance;
}

void Resize(Vec2i size) {
    Screen::SetSize(size);
    for (int frame = 0; frame < SettleFrames; ++frame) Engine::Current().Step();
}

// Does nothing without a name or the environment variable. A picture that cannot be saved fails
// the test, but the layout check goes on.
void SaveShot(std::string_view name, Vec2i size) {
    if (name.empty() || !std::getenv("HENHOUSE_SHOTS")) return;
    const std::filesystem::path folder = BuildFolder() / "shots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Graphics::SaveScreenshot(folder / Format("{0}-{1}x{2}.png", name, size.x, size.y)));
}

}  // namespace

Rect InkOnScreen(const Text& label) {
    const Rect local = label.object->LocalRect();
    const Rect screen = Widgets::ScreenRect(label.object);
    // From the label's own units to pixels. The lower bound keeps a box without width or height
    // from dividing by zero.
    const Vec2 scale = screen.size / glm::max(local.size, Vec2{1e-3f});
    const Rect ink = label.InkRect();
    // The blank is bounded by the ink's height so that at least half of it remains: with a font
    // size of 40 and ink 30 high, 7.5 goes at each end and 15 is left.
    const Vec2 blank{0, std::min(label.fontSize / 4, ink.size.y / 4)};
    return {screen.min + (ink.min + blank - local.min) * scale, (ink.size - 2.0f * blank) * scale};
}

std::vector<std::string> LayoutFaults(Ref<SceneObject> within) {
    // As a picture would show it: names in the world, for one, are placed for a picture alone.
    Graphics::ReadyNextPicture();
    std::vector<Ref<SceneObject>> visible = Widgets::AllVisible();
    if (within) std::erase_if(visible, [&](Ref<SceneObject> widget) { return !widget->IsInside(within); });
    // An empty screen is a fault in itself; otherwise a check made before anything is shown would
    // pass.
    if (visible.empty()) return {"nothing is visible"};

    std::vector<std::string> faults;
    const auto report = [&](size_t index, std::string_view fault) {
        faults.push_back(Format("{0}: {1}", visible[index]->Path(), fault));
    };
    std::vector<size_t> labels;
    for (size_t i = 0; i < visible.size(); ++i) {
        const Ref<SceneObject> widget = visible[i];
        // Controls are measured by their whole box, labels by their ink alone.
        if (widget->Get<Selectable>() && !IsMasked(widget) && !IsOnScreen(Widgets::ScreenRect(widget))) {
            report(i, "the control is partly off the screen");
        }
        const auto label = widget->Get<Text>();
        // A label skipped here is not added to `labels` either, so no later text can run into it.
        if (!label || !label->Enabled() || label->color.a <= 0 || IsTypedInto(label)) continue;
        if (const auto fault = FaultOf(*label)) report(i, *fault);
        // `labels` holds only earlier ones, so each pair is tested once and reported under the
        // later label.
        for (const size_t lower : labels) {
            if (Clash(visible, lower, i)) report(i, "runs into " + visible[lower]->Path());
        }
        labels.push_back(i);
    }

    // A name in the world may not run into another, nor lie under a label of the screen.
    // One that a dialog or a panel covers is not seen at all.
    std::vector<WorldLabel> inWorld = WorldLabelsInView();
    // The centre decides: a name only partly covered stays in if its middle is free. With
    // `within`, only images inside that part can cover a name.
    std::erase_if(inWorld, [&](const WorldLabel& name) {
        return std::ranges::any_of(visible, [&](Ref<SceneObject> widget) {
            const auto image = widget->Get<Image>();
            return image && image->color.a >= 0.5f && Widgets::ScreenRect(widget).Contains(name.area.Center());
        });
    });
    for (size_t i = 0; i < inWorld.size(); ++i) {
        const std::string name = Format("{0} \"{1}\"", inWorld[i].text->object->Path(), inWorld[i].text->text);
        for (size_t lower = 0; lower < i; ++lower) {
            if (Covers(inWorld[i].area, inWorld[lower].area)) {
                faults.push_back(Format("{0}: runs into {1}", name, inWorld[lower].text->object->Path()));
            }
        }
        for (const size_t label : labels) {
            if (Covers(inWorld[i].area, InkOnScreen(*visible[label]->Get<Text>()))) {
                faults.push_back(Format("{0}: lies under {1}", name, visible[label]->Path()));
            }
        }
    }
    return faults;
}

testing::AssertionResult LayoutIsSound(Ref<SceneObject> within, std::string_view shotName) {
    const Vec2i original = Screen::Size();
    std::string report;
    for (const Vec2i& size : WindowSizes) {
        Resize(size);
        SaveShot(shotName, size);
        for (const std::string& fault : LayoutFaults(within)) report += Format("\n{0}x{1} {2}", size.x, size.y, fault);
    }
    // Puts back the size the caller had and lets the layout follow, so that the rest of the test
    // runs in its own window.
    Resize(original);
    return report.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << report;
}
