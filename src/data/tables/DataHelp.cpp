/*
 * Answers what the help screens show: names of items and groups, and the pages of one item.
 * Records hold only text indexes and picture names, and these are resolved through Lang and
 * DataLang at each call, so results follow the language in use at that moment.
 */
#include "data/tables/DataHelp.h"

#include "data/tables/Table.h"
#include "data/text/DataLang.h"
#include "engine/core/Log.h"

namespace {

std::string_view ImageFolder(DataLang::LangType language) {
    if (language == DataLang::LangType::chinese) return "CN";
    return language == DataLang::LangType::chinaTrad ? "CD" : "EN";
}

// Fills only the half that fits the page's type: a text page has an empty image, a picture page an
// empty text. With language chinese, spr "a" is read from AssetData/HelpImage/CN/a.
DataHelp::HelpInfoOut LookUp(const DataHelp::HelpInfo& page) {
    if (page.type == DataHelp::HelpInfoType::text) return {page.type, {}, Lang(LangGroup::help, page.txt)};
    const std::string path = Format("AssetData/HelpImage/{0}/{1}", ImageFolder(DataLang::Instance().lang), page.spr);
    return {page.type, Sprite::Parse(path), {}};
}

template <class Record>
std::vector<std::string> NamesOf(const std::vector<Record>& records) {
    std::vector<std::string> names;
    for (const Record& record : records) names.push_back(Lang(LangGroup::help, record.nameIndex));
    return names;
}

}  // namespace

DataHelp::ItemFlags DataHelp::ItemFlags::Parse(std::string_view text) {
    ItemFlags flags;
    // The leading :: is needed, since a plain Parse here would find this member function. The
    // words 0, 3 and 4 give items {0, 3, 4}, so flags[3] is true and flags[1] is false.
    for (const std::string_view word : SplitWords(text)) flags.items.push_back(::Parse<int>(word));
    return flags;
}

bool DataHelp::ItemFlags::operator[](int item) const {
    return IndexOf(items, item) >= 0;
}

const DataHelp& DataHelp::Instance() {
    return Table::CachedRecord<DataHelp>("AssetData/DataHelp");
}

std::vector<std::string> DataHelp::GetHelpItemNameAll() const {
    return NamesOf(list_helpItem);
}

std::vector<std::string> DataHelp::GetHelpGroupNameAll() const {
    return NamesOf(list_helpGroup);
}

DataHelp::HelpGroupInfo DataHelp::GetHelpGroupByType(HelpGroupType type) const {
    const int index = Table::Find(list_helpGroup, &HelpGroupInfo::type, type);
    return index < 0 ? HelpGroupInfo{} : list_helpGroup[index];
}

DataHelp::HelpItemInfoOut DataHelp::GetHelpItembyId(int id) const {
    if (!HasIndex(list_helpItem, id)) {
        Log::Error("ID={} 的帮助条目不存在!", id);
        return {};
    }
    const HelpItemInfo& item = list_helpItem[id];
    HelpItemInfoOut out{Lang(LangGroup::help, item.nameIndex), {}};
    std::ranges::transform(item.list_help, std::back_inserter(out.list), LookUp);
    return out;
}
