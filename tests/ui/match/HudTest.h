#pragma once

#include <cstdlib>

#include "engine/core/Strings.h"
#include "engine/render/Graphics.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "support/MatchTest.h"
#include "ui/match/UILevel.h"

// A match seen through its HUD. Paths start at the HUD's root.
class HudTest : public MatchTest {
protected:
    static UILevel& Root() { return *UILevel::Instance(); }
    static Ref<SceneObject> Part(std::string_view path) { return Root().Child(path); }
    static bool Shows(std::string_view path) { return Widgets::IsVisible(Part(path)); }
    static std::string TextOf(std::string_view path) { return Part(path)->Require<Text>()->ShownText(); }
    static float FillOf(std::string_view path) { return Part(path)->Require<Image>()->fillAmount; }
    static Vec2 CentreOf(std::string_view path) { return Widgets::ScreenRect(Part(path)).Center(); }

    // The active clones of a template.
    static std::vector<Ref<SceneObject>> Clones(std::string_view path) {
        const Ref<SceneObject> source = Part(path);
        std::vector<Ref<SceneObject>> clones = source->Parent()->Children();
        std::erase_if(clones, [&](auto child) { return child->name != source->name || !child->ActiveSelf(); });
        return clones;
    }

    // A point on the ground near `from` that the overview shows at that place of its markers' space.
    static Vec3 WorldUnder(Vec2 place, Vec3 from) {
        const auto seen = [](Vec3 world) { return Root().WolrdToUIPiont(world, {}); };
        for (int round = 0; round < 3; ++round) {
            const Vec2 at = seen(from);
            const glm::mat2 across{seen(from + Axis::Right) - at, seen(from + Axis::Forward) - at};
            const Vec2 step = glm::inverse(across) * (place - at);
            from += step.x * Axis::Right + step.y * Axis::Forward;
        }
        return from;
    }

    // Names over the characters and the indicators are placed for a picture alone: as the next one will show them.
    static void AsPictured() { Graphics::ReadyNextPicture(); }

    void Picture(std::string_view name) {
        if (std::getenv("HENHOUSE_SHOTS")) Shot(name);
    }
};
