/*
 * Loads three lists of sounds from one file on first use and hands out single sounds by
 * enumerator. ReadByName makes each list as long as its enum, so an enumerator's value is its
 * position, and the getters go through Pick for the range check and the logging.
 */
#include "data/tables/DataSound.h"

#include "data/tables/Table.h"
#include "engine/core/Log.h"

namespace {

DataSound Load() {
    const XmlNode root = XmlNode::Load("AssetData/DataSound");
    // The order must match the declarations of soundBgm, soundUi and soundLevel: all three have
    // the same type, so a swap would still compile.
    return {Table::ReadByName<Sound>(root.Child("soundBgm"), DataSound::BGM::Count),
            Table::ReadByName<Sound>(root.Child("soundUi"), DataSound::Ui::Count),
            Table::ReadByName<Sound>(root.Child("soundLevel"), DataSound::Level::Count)};
}

template <class Enum>
Sound Pick(const std::vector<Sound>& list, std::string_view listName, Enum type) {
    const int index = static_cast<int>(type);
    if (!HasIndex(list, index)) {
        Log::Error("{}音效文件列表长度小于 {}!", listName, index);
        return {};
    }
    // An unset entry only warns, and the caller gets the empty sound.
    if (!list[index]) Log::Warning("{}音效文件列表 {} 位置文件为空!", listName, index);
    return list[index];
}

}  // namespace

DataSound& DataSound::Instance() {
    return Table::Cached<DataSound>(Load);
}

Sound DataSound::GetBgmClip(BGM type) const {
    return Pick(soundBgm, "BGM", type);
}

Sound DataSound::GetUiClip(Ui type) const {
    return Pick(soundUi, "Ui", type);
}

Sound DataSound::GetLevelClip(Level type) const {
    return Pick(soundLevel, "Level", type);
}

DataSound::SeasonClips DataSound::GetSeasonClip(CharGroupType /*group*/) const {
    return {GetUiClip(Ui::rankStarGrow), GetUiClip(Ui::rankStarReduce), GetUiClip(Ui::rankDivGrow),
            GetUiClip(Ui::rankDivReduce)};
}
