#pragma once

#include "data/books/quests/QuestEnum.h"
#include "data/goods/GoodsInfo.h"
#include "engine/core/Containers.h"

namespace DailiQuest {

// The quests there are, and how many of each group are drawn a day.
class DailiQuestBook {
public:
    // Its quests are in every list, count completed daily quests, and start again each week.
    static constexpr int16_t WeeklyGroup = -1;

    struct DailiQuestSet {
        bool IsWeekly() const { return gID == WeeklyGroup; }
        std::string ToString() const;

        int32_t targetNum = 0;
        GoodsBook::GoodsList rewards;
        std::string name;  // Localisation keys.
        std::string des;
        int32_t gID = 0;
    };

    struct DailiQuestGroup {
        std::string ToString() const;

        std::vector<int16_t> questID;
        int32_t questCnt = 0;
    };

    DailiQuestBook() = default;
    explicit DailiQuestBook(const XmlNode& book);

    // The resource "dailiquestbook", loaded on first use.
    static const DailiQuestBook& Instance();

    OrderedMap<int16_t, DailiQuestSet> questSetStore;
    OrderedMap<int16_t, DailiQuestGroup> questGroupStore;  // The weekly group comes last.
    int32_t id = 0;                                        // A new edition restarts everyone's progress.
};

// The quests of one day.
struct DailiQuestList {
    // Draws today's quests: the same for every player of the same book. Weekly quests come first.
    void RefreshQuestList(const DailiQuestBook& book);

    int32_t identifies = 0;  // The book's id.
    std::vector<int16_t> questList;
    DateTime lastRefreshDT;
};

}  // namespace DailiQuest
