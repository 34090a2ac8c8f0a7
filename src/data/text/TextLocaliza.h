#pragma once

#include <string>
#include <string_view>

#include "data/text/DataLang.h"
#include "engine/widgets/Text.h"

// A label whose text is a key into the keyed texts, and the home of those texts.
class TextLocaliza : public Text {
public:
    // Does nothing when the language is loaded already. Throws ContentError and then keeps the texts it had.
    static void LoadLocalizaText(DataLang::LangType language);
    // The key itself when there is no such text.
    static std::string GetLocalizaText(std::string_view key);

    void SetText(std::string value) override;

    bool useLocaliza = true;
    bool stopword = false;  // Masks forbidden words.
    COMPONENT(TextLocaliza, Text, useLocaliza, stopword)

protected:
    void OnCreate() override;
};
