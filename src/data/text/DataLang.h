#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/text/LangGroup.h"
#include "engine/render/Sprite.h"

// The numbered texts in all three languages, and the language in use. A text that is missing logs an error and reads
// as empty; it never falls back to another language.
class DataLang {
public:
    enum class LangType { chinese, english, chinaTrad, no };
    NESTED_ENUM_NAMES(LangType, chinese, english, chinaTrad, no)

    struct LangInfo {
        std::string eng, chn, cht;
    };

    // A picture with writing in it. In the file, chn defaults to eng and cht to chn.
    struct LangImgInfo {
        int index = 0;
        std::string name;
        Sprite eng, chn, cht;
        FIELDS(LangImgInfo, index, name, eng, chn, cht)
    };

    struct LangIndexInfo {
        LangInfo lang;
        bool isOutArray = false;
    };

    static DataLang& Instance();

    // The language that the player has chosen in the options, or else the system's.
    static LangType StartupLanguage();
    // Switches the numbered texts, the keyed texts and the shared captions. Labels on screen keep what they show.
    static void SetLanguage(LangType language);

    LangIndexInfo TryGetLangInfo(LangGroup group, int index) const;
    std::string GetLangOne(LangGroup group, int index) const;
    std::string GetLangOneWithType(LangGroup group, LangType type, int index) const;
    std::string GetLangChn(LangGroup group, int index) const;
    std::vector<std::string> GetLangList(LangGroup group, const std::vector<int>& indexes) const;
    std::string GetStringByLang(const LangInfo& entry) const;

    // An index outside the list logs an error and gives the first picture.
    Sprite GetLangImgOne(int index) const;
    Sprite GetLangImgOneByLang(LangType type, int index) const;
    std::string GetLangImgName(int index) const;
    Sprite GetImgByLang(const LangImgInfo& entry) const;

    LangType lang = StartupLanguage();
    std::vector<LangImgInfo> list_langImg;
    FIELDS(DataLang, list_langImg)

private:
    static DataLang Load();
    void LoadEntries();
    const LangImgInfo& ImageAt(int index) const;

    std::array<std::vector<LangInfo>, static_cast<size_t>(LangGroup::help) + 1> lists;
};

// The numbered text in the current language.
inline std::string Lang(LangGroup group, int index) {
    return DataLang::Instance().GetLangOne(group, index);
}
