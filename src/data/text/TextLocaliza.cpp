#include "data/text/TextLocaliza.h"

#include <map>

#include "data/config/InGameConfig.h"
#include "data/text/StringExtension.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Xml.h"

DEFINE_COMPONENT(TextLocaliza)

namespace {

using TextMap = std::map<std::string, std::string, std::less<>>;

struct KeyedTexts {
    TextMap localizaDic;
    DataLang::LangType lastLoadLang = DataLang::LangType::no;
    bool isLoaded = false;
};
AppStatic<KeyedTexts> texts;

// The first occurrence of a key wins.
TextMap ReadTexts(DataLang::LangType language) {
    constexpr std::array Folders{"Localiza/CHN-Simple", "Localiza/ENG", "Localiza/CHN-Trad"};
    TextMap map;
    if (!HasIndex(Folders, static_cast<int>(language))) return map;
    for (const std::string& path : Resources::List(Folders[static_cast<size_t>(language)], ".xml")) {
        const XmlNode root = XmlNode::Load(path);
        if (root.Name() != "Localiza") root.Fail("the root must be <Localiza>");
        for (const XmlNode& entry : root.Children()) {
            map.emplace(entry.Name(), entry.FindAttribute("content").value_or(""));
        }
    }
    return map;
}

}  // namespace

void TextLocaliza::LoadLocalizaText(DataLang::LangType language) {
    Log::Info("LoadLocalizaText:{}", EnumName(language));
    if (language == texts->lastLoadLang) return;
    *texts = {ReadTexts(language), language, true};
}

std::string TextLocaliza::GetLocalizaText(std::string_view key) {
    // The app may have been started in a scene that does not choose the language.
    if (!texts->isLoaded) LoadLocalizaText(DataLang::Instance().lang);
    const auto found = texts->localizaDic.find(key);
    return found == texts->localizaDic.end() ? std::string{key} : found->second;
}

void TextLocaliza::SetText(std::string value) {
    if (useLocaliza) value = GetLocalizaText(value);
    if (stopword && InGameConfig::Config().ReplaceStopWords()) {
        value = StringExtension::ReplaceForbidWord(value, u'*', false);
    }
    Text::SetText(std::move(value));
}

// Not left to the first frame: a label made in the middle of one would be drawn once with its key.
void TextLocaliza::OnCreate() {
    Text::OnCreate();
    SetText(text);
}
