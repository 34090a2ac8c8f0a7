/*
 * Gives the UI tests one ready scene: the constructor fixes the language, spawns a canvas that
 * brings the UI root with it, fetches that root and runs one frame before a test body starts.
 */
#pragma once

#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "support/DriveTest.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"

// An app whose scene has a canvas, and so the UI root.
class FrameworkTest : public DriveTest {
protected:
    FrameworkTest() {
        DataLang::SetLanguage(DataLang::LangType::english);
        canvas = Spawn(R"(<Canvas name="Canvas">
                            <CanvasScaler/><UIScaler/><UIScreenHost/><Image name="Backdrop" style="Backdrop" anchor="fill"/>
                          </Canvas>)");
        root = UIControl::Instance();
        Step();
    }

    void PressBack() { Drive("key Escape"); }

    Ref<SceneObject> canvas;
    Ref<UIControl> root;
};
