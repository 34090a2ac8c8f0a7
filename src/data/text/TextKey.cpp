/*
 * Looks up a text by key or by number in the current language, and chooses between two wordings
 * according to whether the screen was touched.
 */
#include "data/text/TextKey.h"

#include "data/text/DataLang.h"
#include "data/text/TextLocaliza.h"
#include "engine/platform/Input.h"

// A key without a text comes back as the key itself, and nothing is logged here.
std::string Tr(TextKey text) {
    return TextLocaliza::GetLocalizaText(text.key);
}

std::string Tr(NumberedText text) {
    return Lang(text.group, text.index);
}

bool SpeaksToTheFinger() {
    return Input::ScreenWasTouched();
}

// The choice is made at the moment of the call. A string that is kept doesn't follow a later
// change from mouse to finger.
std::string Tr(TextKey mouseAndKeys, TextKey finger) {
    return Tr(SpeaksToTheFinger() ? finger : mouseAndKeys);
}
