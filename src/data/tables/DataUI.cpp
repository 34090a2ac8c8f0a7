/*
 * Turns ids and numbers into the pictures and captions that screens show. Pictures come from the
 * cached data file, while Init takes the captions from DataLang and runs again after
 * DataLang::SetLanguage clears isInit. GetClipUIInfo chooses by the clip's type how to fill in an
 * icon, a title and a third text, which is a count, a group or a kind.
 */
#include "data/tables/DataUI.h"

#include "data/records/BoxClipInfo.h"
#include "data/records/ItemId.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "data/tables/Table.h"
#include "data/text/DataLang.h"
#include "engine/core/Log.h"

namespace {

constexpr int RegularBoxKinds = 5;
constexpr int FirstGuideBox = 5;
constexpr int SecondGuideBox = 6;
constexpr int PiecesSuffixText = 44;

DataChar::CharInfoOut Character(int type) {
    return DataChar::Instance().GetCharInfoByType(static_cast<CharType>(type));
}

DataUI::ClipInfo DescribePowerClip(int itemId, int count) {
    const auto [isHave, clip] = DataItem::Instance().GetPowerClipByItemId(itemId);
    if (!isHave) return {{}, {}, ToText(count)};
    return {clip.item.icon, Lang(LangGroup::charT, clip.item.name), ToText(count)};
}

}  // namespace

DataUI& DataUI::Instance() {
    DataUI& table = Table::CachedRecord<DataUI>("AssetData/DataUI");
    // Runs on each call, not just after the load, so that a language change is picked up. It
    // returns at once while isInit holds.
    table.Init();
    return table;
}

void DataUI::Init() {
    // The flag is set last, so the captions are built again if a lookup throws midway.
    if (*isInit) return;
    const DataLang& texts = DataLang::Instance();
    ckStateString = texts.GetLangList(LangGroup::level, {2, 3, 4, 5, 6, 7});
    sInfoString = texts.GetLangList(LangGroup::level, {11, 12, 13, 14, 15, 16, 37, 41, 42, 43});
    // Positions in the result follow this list, not the text numbers: text 51 comes last, at
    // position 5.
    loginTitleString = texts.GetLangList(LangGroup::load, {50, 52, 53, 54, 55, 51});
    coinString = texts.GetLangList(LangGroup::publicT, {4, 6, 43, 45});
    groupString = texts.GetLangList(LangGroup::charT, {30, 29});
    skinString = texts.GetLangList(LangGroup::skin, {1, 14, 19, 6, 20});
    *isInit = true;
}

std::string DataUI::GetCkState(int index) {
    Init();
    return ckStateString.at(index);
}

std::string DataUI::GetSInfo(SInfoType type) {
    Init();
    return sInfoString.at(static_cast<size_t>(type));
}

const DataUI::GoldBoxInfo& DataUI::GetBoxInfoWithBoxType(int boxType) const {
    // Position 0 of the list is the empty cell, so kind 4 is at position 5.
    if (boxType >= 0 && boxType < RegularBoxKinds) return list_goldBox.at(boxType + 1);
    if (boxType == FirstGuideBox) return guideBox01;
    if (boxType == SecondGuideBox) return guideBox02;
    return emptyGoldBox;
}

const DataUI::DayBoxInfo& DataUI::GetDayBoxUIInfo(int day) const {
    // Days count from 0: days 0 and 1 have look 0, day 3 has look 1, and a day outside the array,
    // such as 5 or -1, falls back to look 0.
    constexpr std::array LookOfDay{0, 0, 1, 1, 2};
    return list_dayBox.at(HasIndex(LookOfDay, day) ? LookOfDay[day] : 0);
}

const DataUI::SexInfo& DataUI::GetSexInfoByType(int type) const {
    return list_sex.at(type == 1 ? 1 : 0);
}

Sprite DataUI::GetCharLevelIcon(CharGroupType gType, int num) const {
    const std::vector<Sprite>& icons = gType == CharGroupType::ck ? list_clCKIcon : list_clLMIcon;
    // The level is clamped to the list: with 10 icons, 12 gives the last and -1 the first. With an
    // empty list, at(0) throws.
    return icons.at(std::max(0, std::min(num, Count(icons) - 1)));
}

Sprite DataUI::GetLevelUpSpr(int state) const {
    return list_levelUp.at(state);
}

Sprite DataUI::GetShareTexture() {
    if (!tex_share) tex_share = Sprite::Parse("AssetData/ShareImage/Android");
    return tex_share;
}

bool DataUI::CheakCharIsNew(int charId) const {
    return IndexOf(charNew, charId) >= 0;
}

int DataUI::CheakHaveCharNew() const {
    return Count(charNew);
}

Sprite DataUI::GetLeaderSprite(int rank) const {
    return HasIndex(leaderSprs, rank) ? leaderSprs[rank] : Sprite{};
}

DataUI::ClipInfo DataUI::GetClipUIInfo(const BoxClipInfo& clip) {
    // A caller may hold the table across a language change, so the captions are checked here as
    // well.
    Init();
    switch (clip.type) {
        case BoxClipInfo::Currency: return DescribeCurrency(clip.id, clip.num);
        case BoxClipInfo::Character: {
            const auto character = Character(clip.id);
            return {character.icon, character.name, groupString.at(static_cast<size_t>(character.group))};
        }
        // For a whole skin, num is the index within its type, not an amount.
        case BoxClipInfo::Skin: return DescribeSkin(static_cast<SkinType>(clip.id), clip.num);
        case BoxClipInfo::PowerClip: return DescribePowerClip(clip.id, clip.num);
        case BoxClipInfo::CharacterPiece: {
            const auto character = Character(clip.id - ItemId::FirstCharPiece);
            return {character.iconClip, character.name + Lang(LangGroup::publicT, PiecesSuffixText), ToText(clip.num)};
        }
        case BoxClipInfo::SkinPiece: {
            const auto skin = DataSkin::GetSkinByItemId(clip.id);
            return skin.isSkin ? DescribeSkin(skin.type, skin.index) : ClipInfo{};
        }
        default: return {};
    }
}

DataUI::ClipInfo DataUI::DescribeCurrency(int id, int count) const {
    // The order must match coinString, which is read with the same id.
    const std::array icons{&coinIcon, &rubyIcon, &adCoinIcon, &rmbIcon};
    if (!HasIndex(icons, id)) return {};
    return {icons[id]->defSize, coinString.at(id), ToText(count)};
}

DataUI::ClipInfo DataUI::DescribeSkin(SkinType type, int index) const {
    // The server may hand out a skin that these tables do not have yet: it shows blank.
    if (!HasIndex(skinString, static_cast<int>(type)) || !HasIndex(DataSkin::Instance().ListOf(type), index)) {
        Log::Warning("no look for the skin {}, {}", static_cast<int>(type), index);
        return {};
    }
    const DataSkin::SkinInfo skin = DataSkin::Instance().GetSkinInfoAll(type, index);
    std::string kind = skinString[static_cast<size_t>(type)];
    if (type == SkinType::body || type == SkinType::weapon) {
        // Takes the first character able to wear the skin. With no flag set the search result is
        // negative, and the clamp picks character 0.
        const int wearer = std::max(0, IndexOf(skin.charAble.flags, true));
        const bool spacesWords = DataLang::Instance().lang == DataLang::LangType::english;
        kind = Character(wearer).name + (spacesWords ? " " : "") + kind;
    }
    return {skin.icon, Lang(LangGroup::skin, skin.name), kind};
}
