/*
 * Lets the user edit a text and draws the stretch of it that fits its label. Raw events enter
 * through Handle and become insertions, erasures and caret moves; edits end in SetText, which
 * filters, limits and redraws before it tells listeners. The text is stored as UTF-8 while the
 * caret counts code points, so each edit converts to UTF-32 and back. All fields share one focused
 * reference, and Focus ends the previous field's edit before taking it over.
 */
#include "engine/core/Strings.h"
#include "engine/render/Font.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"

DEFINE_COMPONENT(InputField)

namespace {

constexpr char32_t PasswordDot = U'•';

Ref<InputField> focused;

bool IsControlCharacter(char32_t code) {
    return code < U' ' || code == 0x7F;
}

// The longest start of the text that takes at most that many UTF-16 units, never half a character.
std::u32string Limited(std::u32string text, int units) {
    // The units are taken off before the count grows, so a character that would overrun is left
    // out. With 3 units and two characters above 0xFFFF, 3 - 2 = 1 keeps the first and 1 - 2 = -1
    // stops before the second. Zero or negative units give an empty text.
    size_t count = 0;
    while (count < text.size() && (units -= text[count] > 0xFFFF ? 2 : 1) >= 0) ++count;
    text.resize(count);
    return text;
}

float WidthOf(char32_t code, const Text& label) {
    return Font::Advance(code, label.bold) * label.fontSize;
}

}  // namespace

Ref<InputField> InputField::Focused() {
    return focused;
}

bool InputField::IsFocused() const {
    return focused.Get() == this;
}

void InputField::SetText(std::string value) {
    std::u32string codes = ToUtf32(value);
    std::erase_if(codes, &IsControlCharacter);
    if (characterLimit > 0) codes = Limited(std::move(codes), characterLimit);
    // The caret must lie within the new text before ShowText runs, which inserts the composition
    // at that index.
    caret = std::min(caret, Count(codes));
    value = ToUtf8(codes);
    const bool changed = std::exchange(text, value) != value;
    ShowText();
    if (changed) onValueChanged(text);
}

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) return;
    // The other field must still hold the focus here, since EndEdit does nothing for a field
    // without it.
    if (focused) focused->EndEdit();
    focused = this;
    caret = Count(ToUtf32(text));
    Widgets::Select(object);
    Input::SetTextInputArea(Widgets::ScreenRect(object));
    ShowText();
}

void InputField::EndEdit() {
    if (!IsFocused()) return;
    // Cleared before the rest, so that ShowText drops the caret and goes back to the start of the
    // text, and a listener that calls EndEdit again finds nothing to end.
    focused = nullptr;
    composition.clear();
    Input::SetTextInputArea(std::nullopt);
    ShowText();
    onEndEdit(text);
}

void InputField::Handle(const Input::RawEvent& event) {
    using Type = Input::RawEvent::Type;
    if (event.type == Type::text) {
        composition.clear();
        Insert(event.text);
    } else if (event.type == Type::composition) {
        composition = event.text;
        ShowText();
    } else if (event.type == Type::keyDown) {
        Input::ConsumeKey(event.key);
        // While an input method is at work, the keys are its own.
        if (composition.empty()) HandleKey(event.key);
    }
}

void InputField::HandleKey(Key key) {
    const int length = Count(ToUtf32(text));
    switch (key) {
        case Key::Backspace: return Erase(caret - 1);
        case Key::Delete: return Erase(caret);
        case Key::Escape: return EndEdit();
        case Key::Enter: {
            // Listeners of EndEdit may destroy the field or change its text, hence the reference
            // to check and the copy to submit.
            const Ref<InputField> self = this;
            const std::string submitted = text;
            EndEdit();
            if (self) onSubmit(submitted);
            return;
        }
        case Key::Left: caret = std::max(caret - 1, 0); break;
        case Key::Right: caret = std::min(caret + 1, length); break;
        case Key::Home: caret = 0; break;
        case Key::End: caret = length; break;
        default: return;
    }
    ShowText();
}

void InputField::Insert(std::string_view typed) {
    std::u32string added = ToUtf32(typed);
    std::erase_if(added, &IsControlCharacter);
    // Trimming the added part keeps the text behind the caret. With a limit of 5, typing xy after
    // the a of abcd has room for one unit and gives axbcd; the limit in SetText alone would cut
    // off the d.
    if (characterLimit > 0) added = Limited(std::move(added), characterLimit - Utf16Length(text));
    const std::u32string codes = ToUtf32(text).insert(caret, added);
    caret += Count(added);
    SetText(ToUtf8(codes));
}

void InputField::Erase(int index) {
    std::u32string codes = ToUtf32(text);
    // Backspace at the start asks for -1 and Delete at the end asks for the length; both are
    // turned away here.
    if (!HasIndex(codes, index)) return;
    caret = index;
    SetText(ToUtf8(codes.erase(index, 1)));
}

Selectable::Feedback InputField::CurrentFeedback() const {
    Feedback feedback = Selectable::CurrentFeedback();
    feedback.scale = 1;
    return feedback;
}

void InputField::OnPointerDown(const PointerEvent& event) {
    // The first press puts the caret at the end, ready to go on typing.
    if (!IsFocused()) return Focus();
    const auto local = label ? Widgets::ScreenToLocal(label->object, event.position) : std::nullopt;
    // While a composition is shown, indexes into the shown text are not indexes into the stored
    // one, so the caret stays.
    if (!local || !composition.empty()) return;

    const std::u32string shown = DisplayedText();
    float x = label->InkRect().min.x;
    for (caret = firstShown; caret < Count(shown); ++caret) {
        const float width = WidthOf(shown[caret], *label);
        // The caret goes before the first character whose middle lies right of the press. With
        // widths of 10 from x = 0, a press at 14 is past the middle at 5 but not the one at 15, so
        // the caret becomes 1.
        if (local->x < x + width / 2) break;
        x += width;
    }
    ShowText();
}

void InputField::OnEnable() {
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void InputField::OnLateStep() {
    if (!IsFocused()) return;
    if (!IsInteractable()) return EndEdit();
    Input::SetTextInputArea(Widgets::ScreenRect(object));
}

std::u32string InputField::DisplayedText() const {
    std::u32string shown = ToUtf32(text).insert(caret, ToUtf32(composition));
    if (isPassword) std::ranges::fill(shown, PasswordDot);
    return shown;
}

void InputField::ShowText() {
    const std::u32string shown = DisplayedText();
    if (placeholder) placeholder->SetActive(shown.empty());
    if (!label) return;

    const float room = label->object->Size().x;
    // Walks back from an end to the earliest start from which everything up to that end still fits
    // the room.
    const auto startThatReaches = [&](int end) {
        for (float width = 0; end > 0 && (width += WidthOf(shown[end - 1], *label)) <= room;) --end;
        return end;
    };
    const int shownCaret = IsFocused() ? caret + Count(ToUtf32(composition)) : 0;
    // Scrolls no further than needed: back to the caret, back when room is left over at the end,
    // and forward until the caret fits. With room for two of five equal characters, a caret at 5
    // gives a start of 3, and moving it to 1 gives 1.
    firstShown =
        std::max(std::min({firstShown, shownCaret, startThatReaches(Count(shown))}), startThatReaches(shownCaret));
    int end = firstShown;
    for (float width = 0; end < Count(shown) && (width += WidthOf(shown[end], *label)) <= room;) ++end;

    label->wrap = false;
    label->SetLiteral(ToUtf8(shown.substr(firstShown, end - firstShown)));
    label->caret = IsFocused() ? std::optional{shownCaret - firstShown} : std::nullopt;
}
