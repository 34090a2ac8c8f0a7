#include "ui/lobby/character/CharText.h"

#include "data/text/DataLang.h"
#include "engine/core/AppStatic.h"

namespace {

AppStatic<CharText> texts;

template <size_t N>
void Fill(std::array<std::string, N>& field, LangGroup group, const std::array<int, N>& indexes) {
    for (size_t i = 0; i < N; ++i) field[i] = Lang(group, indexes[i]);
}

}  // namespace

const CharText& CharText::Get() {
    return *texts;
}

void CharText::Load() {
    CharText& t = *texts;
    t.clStrings[7] = Lang(LangGroup::charT, 151);
    t.clStrings[8] = Lang(LangGroup::charT, 152);
    Fill(t.clUpStrings, LangGroup::selection, {51, 61});
    Fill(t.skinBuyStrings, LangGroup::selection, {81, 86, 82, 87, 88});
    Fill(t.skinTypeStrings, LangGroup::skin, {1, 14, 19, 6, 20});
    Fill(t.skinUseEndStrings, LangGroup::skin, {22, 23});
    Fill(t.buyString, LangGroup::publicT, {65, 66, 67, 68, 69, 70, 71, 72});
    t.charMainString = Lang(LangGroup::publicT, 64);
    t.charLevelstring = Lang(LangGroup::publicT, 61);
    Fill(t.talentUpString, LangGroup::publicT, {74, 74});
}
