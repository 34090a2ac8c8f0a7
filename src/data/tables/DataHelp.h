#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/render/Sprite.h"

// The help items, and which of them each screen offers. Names and pages are indexes into the help texts.
class DataHelp {
public:
    enum class HelpInfoType { image, text };
    NESTED_ENUM_NAMES(HelpInfoType, image, text)

    enum class HelpGroupType {
        sele,
        level,
        lm,
        ck,
        Supply,
        Filebox,
        growth,
        upgrade,
        Feather,
        Flavoring,
        Auxiliary,
        Mode,
        Matching,
        CustomRoom,
        Preparation,
        props,
        Rank,
        Battle,
        Count
    };
    NESTED_ENUM_NAMES(HelpGroupType, sele, level, lm, ck, Supply, Filebox, growth, upgrade, Feather, Flavoring,
                      Auxiliary, Mode, Matching, CustomRoom, Preparation, props, Rank, Battle, Count)

    // One page.
    struct HelpInfo {
        HelpInfoType type = HelpInfoType::image;
        int txt = 0;
        std::string spr;  // The picture's name in each language's folder.
        FIELDS(HelpInfo, type, txt, spr)
    };

    struct HelpItemInfo {
        int nameIndex = 0;
        std::vector<HelpInfo> list_help;
        FIELDS(HelpItemInfo, nameIndex, list_help)
    };

    // One flag a help item. Written as the positions of the items whose flag is set.
    struct ItemFlags {
        static ItemFlags Parse(std::string_view text);
        bool operator[](int item) const;

        std::vector<int> items;
    };

    struct HelpGroupInfo {
        HelpGroupType type = HelpGroupType::sele;
        int nameIndex = 0;
        bool isDefult = false;
        ItemFlags list_itemIndex;
        FIELDS(HelpGroupInfo, type, nameIndex, isDefult, list_itemIndex)
    };

    struct HelpInfoOut {
        HelpInfoType type = HelpInfoType::image;
        Sprite image;
        std::string text;
    };

    struct HelpItemInfoOut {
        std::string name;
        std::vector<HelpInfoOut> list;
    };

    static const DataHelp& Instance();

    std::vector<std::string> GetHelpItemNameAll() const;
    std::vector<std::string> GetHelpGroupNameAll() const;
    // An empty record when there is no such group.
    HelpGroupInfo GetHelpGroupByType(HelpGroupType type) const;
    // The item's pages in the current language. An unknown id logs an error and gives an empty result.
    HelpItemInfoOut GetHelpItembyId(int id) const;

    std::vector<HelpItemInfo> list_helpItem;
    std::vector<HelpGroupInfo> list_helpGroup;
    FIELDS(DataHelp, list_helpItem, list_helpGroup)
};
