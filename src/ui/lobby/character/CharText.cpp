/*
 * Keeps one shared set of translated messages for the character screens. Load writes them in place
 * and Get returns the same object each time, so Load has to run before a reader needs the text.
 */
#include "ui/lobby/character/CharText.h"

#include "data/text/TextKey.h"
#include "data/text/TextKeys.h"
#include "engine/core/AppStatic.h"

namespace {

AppStatic<CharText> texts;

// N is taken from the field, so a list with more keys than the field has places does not compile.
template <size_t N>
void Fill(std::array<std::string, N>& field, const std::array<NumberedText, N>& keys) {
    for (size_t i = 0; i < N; ++i) field[i] = Tr(keys[i]);
}

}  // namespace

const CharText& CharText::Get() {
    return *texts;
}

void CharText::Load() {
    using namespace Txt;
    CharText& t = *texts;
    t.clStrings[7] = Tr(charT_151);
    t.clStrings[8] = Tr(charT_152);
    Fill(t.clUpStrings, {selection_51, selection_61});
    Fill(t.skinBuyStrings, {selection_81, selection_86, selection_82, selection_87, selection_88});
    Fill(t.skinTypeStrings, {skin_1, skin_14, skin_19, skin_6, skin_20});
    Fill(t.skinUseEndStrings, {skin_22, skin_23});
    Fill(t.buyString, {publicT_65, publicT_66, publicT_67, publicT_68, publicT_69, publicT_70, publicT_71, publicT_72});
    t.charMainString = Tr(publicT_64);
    t.charLevelstring = Tr(publicT_61);
    Fill(t.talentUpString, {publicT_74, publicT_74});
}
