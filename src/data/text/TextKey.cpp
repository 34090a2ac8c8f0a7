#include "data/text/TextKey.h"

#include "data/text/DataLang.h"
#include "data/text/TextLocaliza.h"

std::string Tr(TextKey text) {
    return TextLocaliza::GetLocalizaText(text.key);
}

std::string Tr(NumberedText text) {
    return Lang(text.group, text.index);
}
