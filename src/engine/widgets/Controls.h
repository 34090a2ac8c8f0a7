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

    // How it and its children are drawn just now. None of this moves the object.
    struct Feedback {
        float scale = 1;
        float brightness = 1;
        bool grey = false;
    };
    virtual Feedback CurrentFeedback() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    COMPONENT(Selectable, PointerHandler, interactable, showsFeedback)

protected:
    void OnDisable() override;

private:
    bool isPressed = false;
    bool isHovered = false;
    float releaseTime = -1;
};

class Button : public Selectable {
public:
    BindableEvent<> onClick;
    Event<> onRefused;  // A click while it is not interactable, for a screen that tells the player why.

    void OnPointerClick(const PointerEvent& event) override;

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

    void OnPointerClick(const PointerEvent& event) override;

    COMPONENT(Toggle, Selectable, isOn, onMark, offMark, group, onValueChanged)

protected:
    void OnEnable() override;

private:
    void Change(bool on, bool notify);
    void ShowMarks();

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

    Feedback CurrentFeedback() const override;
    bool TakesDrags() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    COMPONENT(Slider, Selectable, value, minValue, maxValue, wholeNumbers, fill, handle, onValueChanged)

protected:
    void OnEnable() override;

private:
    void ShowValue();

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

    static Ref<InputField> Focused();
    void EndEdit();
    void Handle(const Input::RawEvent& event);  // Keys and text, while it has the focus.

    Feedback CurrentFeedback() const override;
    void OnPointerDown(const PointerEvent& event) override;

    COMPONENT(InputField, Selectable, text, label, placeholder, characterLimit, isPassword, onValueChanged, onEndEdit,
              onSubmit)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateStep() override;

private:
    void HandleKey(Key key);
    void Insert(std::string_view typed);
    void Erase(int index);
    std::u32string DisplayedText() const;
    void ShowText();

    std::string text;
    std::string composition;
    int caret = 0;       // In characters, as is the next.
    int firstShown = 0;  // A text longer than the label scrolls.
};
