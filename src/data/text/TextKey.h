#pragma once

#include <string>
#include <string_view>

#include "data/text/LangGroup.h"

// A text in the player's language, named by a constant of `Txt` in "data/text/TextKeys.h", which the build makes from
// assets/Texts: Tr(Txt::string_name_title), Tr(Txt::selection_30). A key that no file defines does not compile.
struct TextKey {
    std::string_view key;
};

// One of the numbered lists, for the screens that are told their texts by number.
struct NumberedText {
    LangGroup group = LangGroup::load;
    int index = 0;
};

std::string Tr(TextKey text);
std::string Tr(NumberedText text);

// Words that tell what to do with the hands speak to the mouse and keys until a finger touches the screen, and to the
// finger from then on, until a key or a click comes again.
bool SpeaksToTheFinger();
std::string Tr(TextKey mouseAndKeys, TextKey finger);
