#pragma once

#include <string>
#include <string_view>

#include "data/text/DataLang.h"
#include "engine/scene/Component.h"

// Gives the label beside it a translated text when it is created: UILang.id="load:5" or UILang.id="string_coin".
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
    COMPONENT(UILang, Component, id)

protected:
    void OnCreate() override;
    // The shared dialogs outlive a change of language.
    void OnEnable() override;

private:
    DataLang::LangType shownIn = DataLang::LangType::no;
};
