/*
 * Holds numbered texts and pictures in three languages and gives the one for the current or a
 * named language. Load reads the pictures from one file and the texts from another. A bad index is
 * logged and gives an empty text or the first picture. SetLanguage changes the language and also
 * makes DataUI rebuild its captions.
 */
#include "data/text/DataLang.h"

#include "data/tables/DataUI.h"
#include "data/tables/Table.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"

namespace {

using LangType = DataLang::LangType;

// A text's or a picture's member for the language.
template <class Entry>
decltype(Entry::eng) InLanguage(const Entry& entry, LangType language) {
    switch (language) {
        case LangType::chinese: return entry.chn;
        case LangType::english: return entry.eng;
        case LangType::chinaTrad: return entry.cht;
        default: return {};
    }
}

// The options are stored as "key:value|key:value". This is read before the player's data exist.
std::optional<LangType> ChosenLanguage() {
    constexpr int LanguageOption = 0;
    constexpr int NotChosen = -1;
    int chosen = NotChosen;
    for (const std::string& option : Split(Prefs::GetString("OPTIONINT"), '|')) {
        const std::vector<std::string> parts = Split(option, ':');
        // Skips malformed options and those with another key: "3:1|0:2" sets chosen to 2. A value
        // that is not a number keeps the earlier choice.
        if (parts.size() != 2 || TryParse<int>(parts[0]) != LanguageOption) continue;
        chosen = TryParse<int>(parts[1]).value_or(chosen);
    }
    // Values from LangType::no upwards count as not chosen, while those below -1 are clamped to 0.
    if (chosen == NotChosen || chosen >= static_cast<int>(LangType::no)) return std::nullopt;
    return static_cast<LangType>(std::max(0, chosen));
}

}  // namespace

DataLang& DataLang::Instance() {
    return Table::Cached<DataLang>(Load);
}

DataLang DataLang::Load() {
    return Table::Load<DataLang>("AssetData/DataLang", [](DataLang& table, const XmlNode& root) {
        for (LangImgInfo& image : table.list_langImg) {
            // The order matters: a picture with only eng passes it to chn, and from there to cht.
            if (!image.chn) image.chn = image.eng;
            if (!image.cht) image.cht = image.chn;
        }
        // Puts each picture at the position equal to its index: indexes 0 and 3 give four entries,
        // with 1 and 2 empty.
        Table::SpreadOut(table.list_langImg, &LangImgInfo::index, root.FindChild("list_langImg"));
        table.LoadEntries();
    });
}

// The build makes this file from those under assets/Texts.
void DataLang::LoadEntries() {
    for (const XmlNode& entry : XmlNode::Load("AssetData/NumberedTexts").Children()) {
        const std::optional<LangGroup> group = ParseEnum<LangGroup>(entry.Name());
        const int index = entry.Get<int>("i");
        // The lines below dereference group and turn index into a size, so neither may be invalid.
        if (!group || index < 0) entry.Fail("not a group and an index");
        std::vector<LangInfo>& list = lists.at(static_cast<size_t>(*group));
        // Entries may come in any order: index 7 in an empty list makes eight entries, and the
        // skipped ones stay blank. A repeated index replaces the earlier texts.
        if (index >= Count(list)) list.resize(static_cast<size_t>(index) + 1);
        list[index] = {entry.Get<std::string>("eng"), entry.Get<std::string>("chn"), entry.Get<std::string>("cht")};
    }
}

LangType DataLang::StartupLanguage() {
    if (const auto chosen = ChosenLanguage()) return *chosen;
    switch (Device::Language()) {
        case SystemLanguage::ChineseSimplified: return LangType::chinese;
        case SystemLanguage::ChineseTraditional: return LangType::chinaTrad;
        default: return LangType::english;
    }
}

void DataLang::SetLanguage(LangType language) {
    // Comes first, so that the current language stays as it was if loading throws.
    TextLocaliza::LoadLocalizaText(language);
    Instance().lang = language;
    *DataUI::isInit = false;
}

DataLang::LangIndexInfo DataLang::TryGetLangInfo(LangGroup group, int index) const {
    if (!HasIndex(lists, static_cast<int>(group))) return {};
    const std::vector<LangInfo>& list = lists[static_cast<size_t>(group)];
    if (HasIndex(list, index)) return {list[index], false};
    // GetLangOneWithType then logs a second message, since the text it gets is empty.
    Log::Error("{}: {}索引越界!", EnumName(group), index);
    return {{}, true};
}

std::string DataLang::GetLangOne(LangGroup group, int index) const {
    return GetLangOneWithType(group, lang, index);
}

std::string DataLang::GetLangOneWithType(LangGroup group, LangType type, int index) const {
    std::string text = InLanguage(TryGetLangInfo(group, index).lang, type);
    if (text.empty()) Log::Error("list_{}语言文件列表 {} 位置字符为空!", EnumName(group), index);
    return text;
}

std::string DataLang::GetLangChn(LangGroup group, int index) const {
    return GetLangOneWithType(group, LangType::chinese, index);
}

std::vector<std::string> DataLang::GetLangList(LangGroup group, const std::vector<int>& indexes) const {
    std::vector<std::string> texts;
    // A missing text still adds an empty string, so later positions do not shift. DataUI relies on
    // this when it reads its captions by enumerator.
    for (const int index : indexes) texts.push_back(GetLangOne(group, index));
    return texts;
}

std::string DataLang::GetStringByLang(const LangInfo& entry) const {
    return InLanguage(entry, lang);
}

const DataLang::LangImgInfo& DataLang::ImageAt(int index) const {
    if (!HasIndex(list_langImg, index)) Log::Error("list_langImg语言图片列表 {}索引越界!", index);
    // A bad index gives the first picture, and at(0) throws if the list is empty.
    return Table::AtOrFirst(list_langImg, index);
}

Sprite DataLang::GetLangImgOne(int index) const {
    return GetLangImgOneByLang(lang, index);
}

Sprite DataLang::GetLangImgOneByLang(LangType type, int index) const {
    return InLanguage(ImageAt(index), type);
}

std::string DataLang::GetLangImgName(int index) const {
    return ImageAt(index).name;
}

Sprite DataLang::GetImgByLang(const LangImgInfo& entry) const {
    return InLanguage(entry, lang);
}
