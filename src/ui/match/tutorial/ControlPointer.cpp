#include "ui/match/UILevel.h"
#include "ui/match/tutorial/Lesson.h"

// Keeps its widget over one of the HUD's controls.
class ControlPointer : public Component {
public:
    std::string control;  // Its path below the HUD's input, such as "ConRight/Skill0".

    COMPONENT(ControlPointer, Component, control)

protected:
    void OnLateStep() override {
        object->SetAnchoredPosition(Lesson::PositionOver(object, UILevel::Instance()->uiInput->Child(control)));
    }
};

DEFINE_COMPONENT(ControlPointer)
