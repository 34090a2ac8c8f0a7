/*
 * Puts a translated text into the label beside it, and looks it up again when the component is
 * enabled after the language or the kind of input has changed. Parse turns the written id into a
 * TextId and Lookup fetches its words. OnCreate records the circumstances it chose the words for,
 * and OnEnable compares them with the present ones.
 */
#include "data/text/UILang.h"

#include "data/text/TextKey.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"

DEFINE_COMPONENT(UILang)

UILang::TextId UILang::TextId::Parse(std::string_view text) {
    // "string_coin" gives one part and is a key; "load:5" gives two and is a group with an index.
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() == 1 && !text.empty()) return {.key = parts[0]};
    const std::optional<LangGroup> group = ParseEnum<LangGroup>(parts[0]);
    // Refuses an unknown group, an empty text and a surplus part: "load:5:1" names a real group
    // but has three parts.
    if (!group || parts.size() != 2) throw FormatError{Format("\"{0}\" is neither a key nor group:index", text)};
    // The leading colons reach the global Parse, since the plain name would find this struct's
    // own. The empty key marks the text as a numbered one.
    return {*group, ::Parse<int>(parts[1]), {}};
}

std::string UILang::TextId::Lookup() const {
    if (key.empty()) return Lang(group, index);
    std::string text = TextLocaliza::GetLocalizaText(key);
    // GetLocalizaText answers an unknown key with the key itself, so equality is taken as the sign
    // of a missing text.
    if (text == key) Log::Error("no text has the key {}", key);
    return text;
}

// False whenever there is no touch wording, so a label without one is never renewed for a change
// of input.
bool UILang::WantsTouchWords() const {
    return touch && SpeaksToTheFinger();
}

void UILang::OnEnable() {
    // Looks the text up again only when something differs, so that plain hiding and showing leaves
    // the label as it is.
    if (shownIn != DataLang::Instance().lang || showsTouchWords != WantsTouchWords()) OnCreate();
}

void UILang::OnCreate() {
    shownIn = DataLang::Instance().lang;
    showsTouchWords = WantsTouchWords();
    // The touch words can be dereferenced here because WantsTouchWords is true only when they are
    // set.
    Require<Text>()->SetText((showsTouchWords ? *touch : id).Lookup());
}
