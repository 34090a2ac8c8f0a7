#pragma once

#include "engine/widgets/Pointer.h"

class Text;

// The box of a tip (Widgets/Tip): its line of text.
class TipBox : public Component {
public:
    Part<Text> text;
    COMPONENT(TipBox, Component, text)
};

// Explains its control: while the mouse rests on it, or a finger holds it, a tip with its text stands above it. Keys
// that work the control show nothing, so that holding one down to open a gear is not covered up.
class SkillTip : public PointerHandler {
public:
    Ref<TipBox> tip;  // Shared by the controls of a screen.
    float hoverDelay = 0.5f, holdDelay = 0.6f;

    void SetText(std::string markup) { text = std::move(markup); }
    const std::string& GetText() const { return text; }
    bool IsShown() const;

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    // A line of a tip: the name stands out.
    static std::string Line(std::string_view name, std::string_view description);

    COMPONENT(SkillTip, PointerHandler, tip, hoverDelay, holdDelay)

protected:
    void OnStep() override;
    void OnDisable() override { Hide(); }

private:
    void Show();
    void Hide();

    std::string text;
    std::optional<float> waited;  // While it is hovered or held.
    float delay = 0;
    bool isShown = false;
};
