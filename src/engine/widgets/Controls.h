#pragma once

#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"

// A control. It lights up under the mouse, dips while pressed, and is greyed while not interactable; then it still
// takes the press, and does nothing.
class Selectable : public PointerHandler {
public:
    bool interactable = true;
    bool showsFeedback = true;

    bool IsInteractable() const;  // Also heeds the canvas groups above it.

    COMPONENT(Selectable, PointerHandler, interactable, showsFeedback)
};

class Button : public Selectable {
public:
    BindableEvent<> onClick;
    COMPONENT(Button, Selectable, onClick)
};

// Of the toggles that name it, at most one is on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    COMPONENT(ToggleGroup, Component, allowSwitchOff)
};

class Toggle : public Selectable {
public:
    Ref<SceneObject> onMark, offMark;  // Active while it is on, and off.
    Ref<ToggleGroup> group;
    BindableEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetOn(bool on);  // Raises the event on a change only.
    void SetOnSilently(bool on);

    COMPONENT(Toggle, Selectable, isOn, onMark, offMark, group, onValueChanged)

private:
    bool isOn = false;
};

// Horizontal. It moves the anchors of its fill and its handle.
class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<SceneObject> fill, handle;
    BindableEvent<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float newValue);  // Raises the event on a change only.

    COMPONENT(Slider, Selectable, value, minValue, maxValue, wholeNumbers, fill, handle, onValueChanged)

private:
    float value = 0;
};

// One line of text, with a caret, paste and input methods.
class InputField : public Selectable {
public:
    Ref<Text> label;
    Ref<SceneObject> placeholder;
    int characterLimit = 0;  // UTF-16 units; 0 for none.
    bool isPassword = false;
    BindableEvent<std::string> onValueChanged;
    BindableEvent<std::string> onEndEdit;  // On Enter, or when the focus leaves.
    BindableEvent<std::string> onSubmit;   // On Enter only.

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    void Focus();
    bool IsFocused() const;

    COMPONENT(InputField, Selectable, text, label, placeholder, characterLimit, isPassword, onValueChanged, onEndEdit,
              onSubmit)

private:
    std::string text;
};
