#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/text/DataLang.h"
#include "engine/scene/Component.h"

// Gives the label beside it a translated text when it is created: UILang.id="load:5" or UILang.id="string_coin".
// A text that tells what to do with the hands has a second wording for touch screens, chosen as it is shown.
class UILang : public Component {
public:
    // A numbered text, or a keyed one when `key` is set.
    struct TextId {
        static TextId Parse(std::string_view text);
        std::string Lookup() const;

        LangGroup group = LangGroup::load;
        int index = 0;
        std::string key;
    };

    TextId id;
    std::optional<TextId> touch;  // The words for a screen that has been touched, where `id` has a mouse's and keys'.
    COMPONENT(UILang, Component, id, touch)

protected:
    void OnCreate() override;
    // The shared dialogs outlive a change of language.
    void OnEnable() override;

private:
    bool WantsTouchWords() const;

    DataLang::LangType shownIn = DataLang::LangType::no;
    bool showsTouchWords = false;
};
