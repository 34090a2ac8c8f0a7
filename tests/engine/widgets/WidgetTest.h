#pragma once

#include "engine/core/Strings.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "support/DriveTest.h"

// An app with one canvas, of a pixel to a unit.
class WidgetTest : public DriveTest {
protected:
    void Build(std::string_view children) {
        canvas = Spawn(Format(R"(<Canvas name="Canvas">{0}</Canvas>)", children));
        Step();
    }

    Vec2 CenterOf(std::string_view path) const { return Widgets::ScreenRect(canvas->Child(path)).Center(); }

    Ref<SceneObject> canvas;
};
