// Loads the game's own tables and texts, and follows every index in them.

#include <regex>
#include <set>

#include "data/config/InGameConfig.h"
#include "data/config/ServiceConfigBook.h"
#include "data/records/ItemId.h"
#include "data/tables/DataBox.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataEffect.h"
#include "data/tables/DataHelp.h"
#include "data/tables/DataIAPCommodity.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataMiner.h"
#include "data/tables/DataSeason.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataSound.h"
#include "data/tables/DataSumSkill.h"
#include "data/tables/DataUI.h"
#include "data/tables/EquipmentData.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Xml.h"
#include "support/AppTest.h"

namespace {

using LangType = DataLang::LangType;
using testing::SizeIs;

// The length that each character's price and coin lists must have, and both lists of level icons
// in DataUI.
constexpr int CharacterLevels = 5;
constexpr int TalentsPerCharacter = 9;
constexpr int ClipLevels = 8;

// A missing numbered text logs an error, which fails the test by itself.
class ContentInEachLanguage : public AppTest, public testing::WithParamInterface<LangType> {
protected:
    // The language is shared state, so it is set here, before a test body looks up its first text.
    ContentInEachLanguage() { DataLang::SetLanguage(GetParam()); }

    // A lookup that gives back the key itself counts as a missing text.
    static void ExpectKey(const std::string& key) { EXPECT_NE(TextLocaliza::GetLocalizaText(key), key); }
};
INSTANTIATE_TEST_SUITE_P(, ContentInEachLanguage,
                         testing::Values(LangType::chinese, LangType::english, LangType::chinaTrad),
                         [](const auto& test) { return EnumName(test.param); });

// Many lookups here drop their result, because the lookup itself is the check. Texts with a number
// are also formatted with 987, which shows up in the result only if the text has a placeholder for
// it.
TEST_P(ContentInEachLanguage, CharactersSkillsTalentsAndClipsHaveTheirTexts) {
    // The texts of a character's first three talents take a name as {0} and the number as {1};
    // those of the later ones take the number as {0}. A new common talent must raise this count,
    // or its text is formatted with the wrong arguments.
    constexpr int CommonTalents = 3;
    for (const CharType type : AllCharTypes) {
        const auto character = DataChar::Instance().GetCharInfoByType(type);
        for (int i = 0; i < Count(character.talent); ++i) {
            const DataSkill::TalentInfo& talent = character.talent[i].info;
            Lang(LangGroup::charT, talent.name);
            const std::string info = Lang(LangGroup::charT, talent.info);
            EXPECT_THAT(i < CommonTalents ? Format(info, "name", 987) : Format(info, 987), testing::HasSubstr("987"));
        }
    }
    for (const auto& skill : DataSkill::Instance().skillList) {
        DataLang::Instance().GetLangList(LangGroup::charT, {skill.name, skill.info});
    }
    for (const auto& clip : DataItem::Instance().GetAllPowerClip()) {
        Lang(LangGroup::charT, clip.item.name);
        EXPECT_THAT(Format(Lang(LangGroup::charT, clip.item.info), 987), testing::HasSubstr("987"));
    }
}

TEST_P(ContentInEachLanguage, SkinsHelpAndCataloguesHaveTheirTexts) {
    for (int kind = 0; kind < SkinTypeCount; ++kind) {
        for (const auto& skin : DataSkin::Instance().ListOf(static_cast<SkinType>(kind))) {
            DataLang::Instance().GetLangList(LangGroup::skin, {skin.name, skin.getWay, skin.getWayHaiwai});
        }
    }
    const DataHelp& help = DataHelp::Instance();
    EXPECT_THAT(help.GetHelpGroupNameAll(), SizeIs(static_cast<size_t>(DataHelp::HelpGroupType::Count)));
    for (int id = 0; id < Count(help.list_helpItem); ++id) EXPECT_FALSE(help.GetHelpItembyId(id).list.empty()) << id;

    // Ids run from 0 without a gap: the first id that has no tree ends the loop, so trees behind a
    // gap would go unchecked.
    for (int id = 0; const auto* tree = DataSumSkill::Instance().GetSkillTreeInfoByID(id); ++id) {
        EXPECT_TRUE(tree->icon);
        for (const auto& key : {tree->skillName(), tree->skillDes(), tree->skillCondition()}) ExpectKey(key);
    }
    for (const auto& commodity : DataIAPCommodity::Instance().dataArray) ExpectKey(commodity.name);
    for (const auto& budget : DataIAPCommodity::Instance().budgetCongifs) ExpectKey(budget.name);
    DataUI::Instance();
}

using Content = AppTest;

// The talents on a board, which may stand only in every third row and every second column.
std::multiset<int> TalentsOn(const std::string& layout) {
    // A multiset keeps duplicates, so a talent that stands on the board twice spoils the
    // comparison with 1 to 9 in CharactersAreComplete. A set would hide it.
    std::multiset<int> talents;
    const std::vector<std::string> lines = Split(layout, '\n');
    // Ten rows of five cells leave rows 0, 3, 6 and 9 and columns 0, 2 and 4 for talents: twelve
    // places for nine talents.
    EXPECT_THAT(lines, SizeIs(10));
    for (int row = 0; row < Count(lines); ++row) {
        const std::vector<std::string> cells = Split(lines[row], ',');
        EXPECT_THAT(cells, SizeIs(5));
        for (int column = 0; column < Count(cells); ++column) {
            const int cell = Parse<int>(cells[column]);
            if (cell <= 0) continue;
            // Row 3, column 2 passes; row 4, column 2 fails, since 4 % 3 is 1.
            EXPECT_TRUE(row % 3 == 0 && column % 2 == 0) << "talent " << cell;
            talents.insert(cell);
        }
    }
    return talents;
}

// Checks each character's row against the other tables that it points into: items, miner sprites,
// skills and talents. The ASSERT lines stop the test where going on would make no sense, such as
// before the first price is read.
TEST_F(Content, CharactersAreComplete) {
    ASSERT_THAT(DataChar::Instance().list_char, SizeIs(CharTypeCount));
    for (const DataChar::CharInfo& character : DataChar::Instance().list_char) {
        SCOPED_TRACE(EnumName(character.type));
        EXPECT_GT(character.speed, 0);
        EXPECT_TRUE(character.icon && character.iconLock && character.iconClip);
        // Item ids are computed from the character's enum value: the type with value 2 must have
        // the talent clip FirstTalentClip + 2. Reordering CharType therefore breaks the item ids
        // in the table.
        EXPECT_EQ(character.clipItemId, ItemId::OfCharPiece(static_cast<int>(character.type)));
        EXPECT_EQ(character.talentClipItemId, ItemId::FirstTalentClip + static_cast<int>(character.type));
        ASSERT_THAT(character.price, SizeIs(CharacterLevels));
        EXPECT_THAT(character.useCoin, SizeIs(CharacterLevels));
        // The unlock counter of the character screen shows these numbers.
        EXPECT_EQ(character.price[0], character.group == CharGroupType::lm ? 50 : 20);
        EXPECT_EQ(DataMiner::Instance().GetMinerSprites(character.type).charType, character.type);

        // These two need at least five skills, the others four. Having a fifth skill does not add
        // a fifth button: the icon list below holds four entries for them as well.
        const bool readsFifthSkill = character.type == CharType::engineer || character.type == CharType::muscle;
        const bool hasFourButtons =
            readsFifthSkill || character.type == CharType::time || character.group == CharGroupType::lm;
        EXPECT_GE(Count(character.skillIndex), readsFifthSkill ? 5 : 4);
        // The two lists run in parallel, one opening level for each skill, so a skill added to one
        // needs an entry in the other.
        EXPECT_THAT(character.skillOpenLevel, SizeIs(character.skillIndex.size()));
        EXPECT_THAT(DataChar::Instance().GetCharSkillIconByType(character.type), SizeIs(hasFourButtons ? 4 : 3));

        EXPECT_THAT(character.talent, SizeIs(TalentsPerCharacter));
        for (const auto& talent : character.talent)
            EXPECT_TRUE(HasIndex(DataSkill::Instance().list_talent, talent.index));
        // The multiset is walked in ascending order, so this asks for each number from 1 to 9
        // exactly once, wherever it stands on the board.
        EXPECT_THAT(TalentsOn(character.talentLayout), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    }
}

TEST_F(Content, SkillsTalentsAndClipsAreComplete) {
    EXPECT_THAT(DataSkill::Instance().skillList, SizeIs(41));
    for (const auto& skill : DataSkill::Instance().skillList) {
        EXPECT_TRUE(skill.icon) << skill.name;
        // The rule holds both ways: a passive skill with a cooldown fails, and so does any other
        // skill without one.
        EXPECT_EQ(skill.cd > 0, skill.type != SkillType::passive) << skill.name;
    }
    for (const auto& talent : DataSkill::Instance().list_talent) {
        EXPECT_TRUE(talent.icon && !talent.power.empty()) << talent.name;
        // The group is an index into the talent backgrounds of DataUI, so a new group needs a
        // background there too.
        EXPECT_TRUE(HasIndex(DataUI::Instance().list_talentBack, talent.group)) << talent.name;
    }
    const auto& clips = DataItem::Instance().GetAllPowerClip();
    EXPECT_THAT(clips, SizeIs(12));
    for (int id = 0; id < Count(clips); ++id) {
        SCOPED_TRACE(id);
        // A clip's id is its position in the list. Inserting one in the middle would shift the ids
        // of all that follow.
        EXPECT_EQ(clips[id].id, id);
        // Clip items stay below the range of the character pieces, so that an item id tells the
        // two apart.
        EXPECT_LT(clips[id].item.id, ItemId::FirstCharPiece);
        // The way back, from the item's id to the clip, must end at the same clip.
        EXPECT_EQ(DataItem::Instance().GetPowerClipByItemId(clips[id].item.id).powerClip.id, id);
        for (const auto& list : {clips[id].levelUpNum, clips[id].power, clips[id].price}) {
            EXPECT_THAT(list, SizeIs(ClipLevels));
        }
    }
}

// Hunters are checked for a body, a weapon and a cookfire, the other characters for a body and
// feet. Each default must pass the same rule that decides whether a character can use a skin.
TEST_F(Content, EveryCharacterCanWearItsDefaultSkins) {
    const DataSkin& skins = DataSkin::Instance();
    for (const CharType type : AllCharTypes) {
        const bool isHunter = DataChar::Instance().GetGroup(type) == CharGroupType::lm;
        const std::vector kinds = isHunter ? std::vector{SkinType::body, SkinType::weapon, SkinType::cookfire}
                                           : std::vector{SkinType::body, SkinType::foot};
        for (const SkinType kind : kinds) {
            // The defaults are indexed by the value of SkinType, not by the position in kinds.
            const int index = skins.GetSkinDefult(type)[static_cast<size_t>(kind)];
            EXPECT_TRUE(skins.CheakSkinCTypeCanUse(type, kind, index)) << EnumName(type) << " " << EnumName(kind);
        }
    }
}

TEST_F(Content, EveryOpenSkinHasALookAndAnIcon) {
    for (int kind = 0; kind < SkinTypeCount; ++kind) {
        for (const auto& skin : DataSkin::Instance().ListOf(static_cast<SkinType>(kind))) {
            // Only a skin that is closed under both flags may lack its object or icon; being open
            // under one is enough to need them.
            if (!skin.isOpen && !skin.isOpenHaiwai) continue;
            EXPECT_TRUE(skin.obj && skin.icon) << "kind " << kind << ", skin " << skin.id;
        }
    }
}

TEST_F(Content, EveryEffectAndSummonsHasItsPrefab) {
    const DataEffect& effects = DataEffect::Instance();
    // These lists are looked up by effect type, so an empty entry is reported by its position
    // together with the length of its list.
    for (const auto& list : {effects.list_effectScene, effects.list_effectLM, effects.list_effectCK}) {
        for (int type = 0; type < Count(list); ++type) EXPECT_TRUE(list[type]) << type << " of " << Count(list);
    }
    const DataSumSkill& skills = DataSumSkill::Instance();
    // Skills 0, 1 and 3 carry a spell effect, 2 and 4 a speed-up effect, so each group is asked
    // for its own field.
    EXPECT_TRUE(skills.skill00Info.fx_Spell_GO && skills.skill01Info.fx_Spell_GO && skills.skill03Info.fx_Spell_GO);
    EXPECT_TRUE(skills.skill02Info.fx_spdUp_GO && skills.skill04Info.fx_spdUp_GO);

    const DataChar& characters = DataChar::Instance();
    EXPECT_GT(characters.GetCkDeadCount(), 0);
    for (const auto& row : characters.list_hunterBaby) EXPECT_TRUE(row.trap && row.trapBombFx && row.bird);
    for (const auto& row : characters.list_repairBaby) EXPECT_TRUE(row.repair);
    for (const int skin : DataSkin::Instance().GetSkinByCharType(CharType::shooter, SkinType::body, true)) {
        // Comparing skinIdx makes sure that the row belongs to this skin; a row found for another
        // skin fails even if its prefabs are all there.
        const auto& dog = characters.GetSniperComponentBySkin(skin);
        EXPECT_TRUE(dog.skinIdx == skin && dog.petGO && dog.petShow && dog.captureFx) << skin;
    }
}

TEST_F(Content, PresentationTablesHaveTheEntriesThatScreensRead) {
    DataUI& ui = DataUI::Instance();
    EXPECT_THAT(ui.list_goldBox, SizeIs(8));  // The box reveal takes looks 0 to 7.
    EXPECT_THAT(ui.list_dayBox, SizeIs(3));
    EXPECT_THAT(ui.list_sex, SizeIs(2));
    // One icon for each character level, so raising CharacterLevels calls for new icons in both
    // lists.
    EXPECT_THAT(ui.list_clLMIcon, SizeIs(CharacterLevels));
    EXPECT_THAT(ui.list_clCKIcon, SizeIs(CharacterLevels));
    EXPECT_THAT(ui.list_levelUp, SizeIs(3));
    EXPECT_THAT(ui.spr_netState, SizeIs(3));
    // Icons and titles are paired by position. The sizes are compared with each other, so both
    // lists may grow, but only together.
    EXPECT_THAT(ui.ThirdIcon, SizeIs(ui.loginTitleString.size()));
    EXPECT_THAT(ui.list_lmDogState, SizeIs(2));
    EXPECT_THAT(ui.list_ckMainBtn, SizeIs(4));
    EXPECT_TRUE(ui.GetShareTexture());
    EXPECT_THAT(DataSeason::Instance().numberSpr, SizeIs(10));
    EXPECT_FALSE(DataIAPCommodity::Instance().giftImgRes.empty());

    const DataHelp& help = DataHelp::Instance();
    // Count stands behind the last group type and is no group itself, so the loop stops before it.
    for (int type = 0; type < static_cast<int>(DataHelp::HelpGroupType::Count); ++type) {
        const auto group = help.GetHelpGroupByType(static_cast<DataHelp::HelpGroupType>(type));
        EXPECT_FALSE(group.list_itemIndex.items.empty()) << type;
        for (const int item : group.list_itemIndex.items) EXPECT_TRUE(HasIndex(help.list_helpItem, item)) << item;
    }
}

// Loading checks the paths of prefabs, sounds and pictures.
TEST_F(Content, TheRemainingTablesLoad) {
    // An entry that is missing inside a list is caught here by its position, as a sound is picked
    // by its type.
    const DataSound& sounds = DataSound::Instance();
    for (const auto& list : {sounds.soundBgm, sounds.soundUi, sounds.soundLevel}) {
        for (int type = 0; type < Count(list); ++type) EXPECT_TRUE(list[type]) << type << " of " << Count(list);
    }
    // From here on the load itself is the check, and the results are dropped.
    DataBox::Instance();
    EquipmentData::Instance();
    InGameConfig::Config();
    ServiceConfigBook::LoadXML(XmlNode::Load("serviceconfigbook"));
}

std::set<std::string> Placeholders(std::string_view text) {
    // The match stops before the closing brace, so {0} and {0:N2} both count as {0. Being a set,
    // the result ignores order and repetition: "{1} of {0}" equals "{0}, {1}, {0}".
    static const std::regex placeholder{R"(\{\d+)"};
    // The regex iterators point into the string they search, so it needs a name and must live
    // until the set is built.
    const std::string searched{text};
    return {std::sregex_token_iterator{searched.begin(), searched.end(), placeholder}, {}};
}

TEST_F(Content, TranslationsTakeTheSameArguments) {
    const std::vector<std::string> files = Resources::List("Texts", ".xml");
    // Without this check an empty listing would let the test pass with nothing compared.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        for (const XmlNode& entry : XmlNode::Load(file).Children()) {
            const auto english = Placeholders(entry.Get<std::string>("en"));
            for (const char* language : {"zh", "tw"}) {
                // A translation may be absent, but one that is present must use the same argument
                // numbers as the English text. With {0} in English and {1} in the other, the wrong
                // argument or none would be shown.
                const auto text = entry.FindAttribute(language);
                EXPECT_TRUE(!text || Placeholders(*text) == english) << entry.Where();
            }
        }
    }
}

// A build that names its servers in its settings reaches both.
TEST_F(Content, TheSettingsNameTheBackendAndTheAccountService) {
    // The file has to be written before Config() is called, since the expectations read what it
    // holds.
    WriteAsset("InGameConfig.xml",
               R"(<InGameConfig backendServer="lobby.test:4000" accountServer="https://accounts.test/v1/"/>)");
    EXPECT_EQ(InGameConfig::Config().backendServer, "lobby.test:4000");
    EXPECT_EQ(InGameConfig::Config().accountServer, "https://accounts.test/v1/");
}

}  // namespace
