#pragma once

#include "engine/scene/Component.h"

class Text;

// A panel that shows a text which any code may add to.
class DebugError : public Component {
public:
    Ref<SceneObject> debugPanel;
    Ref<Text> logText;

    static void SetLog(std::string_view log);
    void OpenDebugPanel();
    void CloseDebugPanel();

    COMPONENT(DebugError, Component, debugPanel, logText)

protected:
    void OnStep() override;
};
