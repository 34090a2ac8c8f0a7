/*
 * Loads the daily quest book from XML and draws a day's quest list from it. Groups are read before
 * quests, since a quest is stored only if its group is known, and each stored quest is entered
 * both in its group and in the quest store. RefreshQuestList then takes the weekly group whole and
 * a random part of each other group.
 */
#include "data/books/quests/DailiQuestBook.h"

#include "data/books/BookFormat.h"
#include "data/tables/Table.h"
#include "engine/core/Random.h"

namespace DailiQuest {
namespace {

// Each id goes into a random place among those already there: with two placed, the third can land
// at 0, 1 or 2. The shuffled list is then cut to the group's count, and a count above the number
// of quests gives them all.
std::vector<int16_t> Draw(const DailiQuestBook::DailiQuestGroup& group, SeededRandom& random) {
    std::vector<int16_t> shuffled;
    for (const int16_t id : group.questID) shuffled.insert(shuffled.begin() + random.Next(Count(shuffled) + 1), id);
    shuffled.resize(Clamp(group.questCnt, 0, Count(shuffled)));
    return shuffled;
}

}  // namespace

std::string DailiQuestBook::DailiQuestSet::ToString() const {
    return Format("[QuestSet 名字:{1}, 目标数:{2}, 所在组:{0}, 备注:{3}, ]", gID, name, targetNum, des);
}

std::string DailiQuestBook::DailiQuestGroup::ToString() const {
    return Format("[GroupSet 包含任务数:{0}, 抽取任务数:{1}]", questID.size(), questCnt);
}

DailiQuestBook::DailiQuestBook(const XmlNode& book) {
    BookFormat::RequireRoot(book, "Store");
    for (const XmlNode& element : book.Child("GroupSet").Children("Group")) {
        const auto groupID = element.Get<int16_t>("groupID");
        // The weekly id is reserved because that group is added below, after the listed ones.
        if (groupID == WeeklyGroup || questGroupStore.Contains(groupID)) {
            element.Fail(Format("group {0} exists already", groupID));
        }
        questGroupStore[groupID].questCnt = element.Get<int16_t>("questCnt");
    }
    questGroupStore[WeeklyGroup] = {};

    const XmlNode quests = book.Child("QuestSet");
    id = quests.Get<int32_t>("id");
    for (const XmlNode& element : quests.Children("Quest")) {
        const auto questID = element.Get<int16_t>("questID");
        const auto groupID = element.Get<int16_t>("groupID");
        DailiQuestGroup* group = questGroupStore.Find(groupID);
        // A quest of an unknown group is dropped before its other attributes are looked at.
        if (!group) continue;
        // This has to precede the lookup by operator[] below, which would quietly reuse the
        // earlier entry.
        if (questSetStore.Contains(questID)) element.Fail(Format("quest {0} is listed twice", questID));
        group->questID.push_back(questID);
        DailiQuestSet& quest = questSetStore[questID];
        quest.targetNum = element.Get<int32_t>("targetNum");
        quest.rewards = GoodsBook::GoodsInfo::ReadList(element);
        quest.name = element.Get<std::string>("Name", "");
        quest.des = element.Get<std::string>("Des", "");
        quest.gID = groupID;
    }
}

const DailiQuestBook& DailiQuestBook::Instance() {
    return Table::Cached<DailiQuestBook>([] { return DailiQuestBook{XmlNode::Load("dailiquestbook")}; });
}

void DailiQuestList::RefreshQuestList(const DailiQuestBook& book) {
    identifies = book.id;
    lastRefreshDT = DateTime::Now();
    questList.clear();
    // The day of the year is the seed, which makes the draw repeatable within a day. All groups
    // share this generator, so changing the order or size of one group also changes the draws of
    // those after it.
    SeededRandom random{lastRefreshDT.DayOfYear()};
    for (const auto& [groupID, group] : book.questGroupStore) {
        const auto drawn = groupID == DailiQuestBook::WeeklyGroup ? group.questID : Draw(group, random);
        questList.insert(questList.end(), drawn.begin(), drawn.end());
    }
    // Sorts by group, then by id. Quest 12 of group 1, quest 10 of group 2 and quest 3 of the
    // weekly group -1 come out as 3, 12, 10.
    std::ranges::sort(questList, {}, [&](int16_t id) { return std::pair{book.questSetStore.At(id).gID, id}; });
}

}  // namespace DailiQuest
