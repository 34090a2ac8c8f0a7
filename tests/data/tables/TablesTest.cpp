/*
 * Looks things up in the data tables and checks the answers for good, missing and malformed
 * entries. A test that needs its own content writes the XML asset first and calls Instance
 * afterwards, because that call is what loads the table. A failed load throws and leaves nothing
 * behind, so the next call reads the asset again. Bad indexes are mostly answered with a fallback
 * and a logged error, which the test announces with ExpectError. The last tests cover item type
 * mapping and the match set-up.
 */
#include "data/GManager.h"
#include "data/records/BoxClipInfo.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataEffect.h"
#include "data/tables/DataHelp.h"
#include "data/tables/DataIAPCommodity.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataSumSkill.h"
#include "data/tables/DataUI.h"
#include "data/tables/EquipmentData.h"
#include "data/text/DataLang.h"
#include "engine/core/Errors.h"
#include "support/AppTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Tables = AppTest;

TEST_F(Tables, ACharacterIsFoundAgainByItsPlaceInItsSide) {
    const DataChar& characters = DataChar::Instance();
    for (const CharType type : AllCharTypes) {
        // Each type must survive the way to group and index and back, so no two types may share a
        // place.
        const auto [group, index] = characters.GetGroupAndIndex(type);
        EXPECT_EQ(characters.GetCharType(group, index), type);
    }
    EXPECT_EQ(characters.GetCharType(CharGroupType::lm, 2), CharType::shooter);
    EXPECT_EQ(characters.GetCharType(CharGroupType::lm, 99), CharType::no);
    EXPECT_EQ(characters.GetCharNumInGroup(CharGroupType::ck), 7);
    // The type "no" still yields an entry that can be read, with an empty skill list.
    EXPECT_TRUE(characters.GetCharInfoByType(CharType::no).skillIndex.empty());
}

TEST_F(Tables, BadIndexesAreLoggedAndAnsweredWithAFallback) {
    ExpectError("猎人宝贝的：-1 索引越界");
    // The addresses are compared because the fallback has to be the first entry itself and not a
    // copy.
    EXPECT_EQ(&DataChar::Instance().GetHunterBaby(-1), &DataChar::Instance().list_hunterBaby[0]);
    ExpectError("PowerClip 列表: 12 索引越界!");
    EXPECT_TRUE(DataItem::Instance().GetPowerClipById(12).power.empty());
    ExpectError("body: 5000索引越界!");
    EXPECT_TRUE(DataSkin::Instance().TryGetSkinInfo(SkinType::body, 5000).isOutArray);
    // An unknown kind of skin does not set isOutArray, so the flag tells a bad index but not a bad
    // kind.
    EXPECT_FALSE(DataSkin::Instance().TryGetSkinInfo(SkinType::Count, 0).isOutArray);
    ExpectError("ID=999 的帮助条目不存在!");
    EXPECT_TRUE(DataHelp::Instance().GetHelpItembyId(999).list.empty());
    // The count value lies one past the last effect, which is the nearest index that must fail.
    ExpectError("Effect CK 列表越界！24");
    EXPECT_FALSE(DataEffect::Instance().CreateCKEffect(Vec3{}, DataEffect::EffectCK::count, true));
    EXPECT_EQ(DataSumSkill::Instance().GetSkillTreeInfoBySkillID(17)->skillName(), "string_skillTree_name_05");
    // No error is expected here: an unknown skill is answered with a null pointer, which callers
    // have to check.
    EXPECT_EQ(DataSumSkill::Instance().GetSkillTreeInfoBySkillID(-1), nullptr);
}

TEST_F(Tables, ADefaultSkinIsListedEvenWhenClosed) {
    WriteAsset("AssetData/DataSkin.xml", R"(<DataSkin><list_weapon>
        <Skin id="0" charAble="person" isOpenHaiwai="true"/>
        <Skin id="5" charAble="hunter"/>
        <Skin id="6" charAble="hunter" isOpen="true"/>
        <Skin id="9" charAble="person hunter" isOpenHaiwai="true"/>
    </list_weapon></DataSkin>)");
    const DataSkin& skins = DataSkin::Instance();
    // Skin 5 carries neither open flag, yet as the hunter's default it is in both lists. Skin 6
    // has isOpen alone and drops out when the last argument is true. Skin 0 belongs to another
    // character.
    EXPECT_THAT(skins.GetSkinByCharType(CharType::hunter, SkinType::weapon, true), ElementsAre(5, 9));
    EXPECT_THAT(skins.GetSkinByCharType(CharType::hunter, SkinType::weapon, false), ElementsAre(5, 6, 9));
    EXPECT_THAT(skins.CheakSkinCType(SkinType::weapon, 9), ElementsAre(CharType::person, CharType::hunter));
    // The table jumps from id 0 to 5. The gap is filled with entries that know their id but suit
    // no character, so an id can serve as an index.
    EXPECT_EQ(skins.GetSkinInfoAll(SkinType::weapon, 3).id, 3);
    EXPECT_THAT(skins.CheakSkinCType(SkinType::weapon, 3), ElementsAre());
}

TEST_F(Tables, AMalformedTableNamesItsLineAndIsLoadedOnceMended) {
    for (const std::string row :
         {R"(<Skin id="0"/>)", R"(<Skin id="1" charAble="fox"/>)", R"(<Skin id="1" stars="2"/>)"}) {
        WriteAsset("AssetData/DataSkin.xml",
                   "<DataSkin><list_body>\n<Skin id=\"0\"/>\n" + row + "</list_body></DataSkin>");
        EXPECT_THAT(DataSkin::Instance, ThrowsMessage<ContentError>(HasSubstr("DataSkin.xml:3"))) << row;
    }
    WriteAsset("AssetData/DataSkin.xml", R"(<DataSkin><list_body><Skin id="1"/></list_body></DataSkin>)");
    // Id 1 alone gives a count of 2, because the missing id 0 is filled in.
    EXPECT_EQ(DataSkin::Instance().GetSkinCountByType(SkinType::body), 2);
}

TEST_F(Tables, AnEffectIsPlacedAndEndsWithItsParticles) {
    // The particles are emitted for 2 seconds and live up to 1.5 more, so the effect is over after
    // 3.5 seconds. The prefab's scale of 3 is there to show that a loose effect gets scale 1
    // instead.
    WriteAsset("Puff.xml",
               R"(<Object name="Puff" scale="3"><ParticleSystem duration="2" startLifetime="1 1.5"/></Object>)");
    WriteAsset("AssetData/DataEffect.xml",
               R"(<DataEffect><list_effectScene win="Puff"/><list_effectLM/><list_effectCK/></DataEffect>)");
    const auto holder = Spawn(R"(<Object name="Holder" pos="1 2 3"/>)");
    const auto loose = DataEffect::Instance().CreateSceneEffect(holder, DataEffect::EffectScene::win, true);
    const auto child = DataEffect::Instance().CreateSceneEffectToChild(holder, DataEffect::EffectScene::win, false);
    EXPECT_FALSE(loose->Parent());
    // The loose effect takes the holder's position without becoming its child.
    EXPECT_EQ(loose->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(loose->LocalScale(), Vec3{1});
    EXPECT_EQ(child->Parent(), holder);
    // The waits stop at 3.4 and 3.6 seconds, just before and just after the end. The child was
    // created with false as its last argument and therefore stays.
    Wait(3.4f);
    EXPECT_TRUE(loose);
    Wait(0.2f);
    EXPECT_FALSE(loose);
    EXPECT_TRUE(child);
}

TEST_F(Tables, RewardsAreDescribedByTheirKind) {
    // An unknown id empties both texts in most kinds, but kind 3 keeps its number: {3, 99, 7}
    // still shows "7". The broom is reached through kind 2 and through kind 6 and must look the
    // same both ways.
    const struct {
        BoxClipInfo clip;
        std::string title, num;
    } cases[]{
        {{0, 2, 50}, "Ad Tickets", "50"},
        {{0, 4, 50}, "", ""},
        {{1, 1, 1}, "Henrietta", "Chicken"},
        {{2, 3, 6}, "Broom", "Old Snare Weapon"},
        {{2, 1, 1}, "Petals", "Tracks"},
        {{2, 9, 1}, "", ""},
        {{3, 0, 7}, "Chilli", "7"},
        {{3, 99, 7}, "", "7"},
        {{4, 105, 3}, "Sprocket Pieces", "3"},
        {{5, 0, 1}, "", ""},
        {{6, 16006, 1}, "Broom", "Old Snare Weapon"},
        {{6, 500, 1}, "", ""},
    };
    // The expected titles are English, so the language has to be fixed before the first clip is
    // described.
    DataLang::SetLanguage(DataLang::LangType::english);
    for (const auto& [clip, title, num] : cases) {
        const DataUI::ClipInfo shown = DataUI::Instance().GetClipUIInfo(clip);
        EXPECT_EQ(shown.title, title) << clip.type << " " << clip.id;
        EXPECT_EQ(shown.num, num) << clip.type << " " << clip.id;
    }
}

TEST_F(Tables, BoxKindsAndDaysPickTheirLooks) {
    const DataUI& ui = DataUI::Instance();
    // The list is shifted by one against the kinds: kind 0 uses entry 1. Guide kind 6 has a look
    // of its own, and kinds outside 0 to 6 get the empty box.
    EXPECT_EQ(&ui.GetBoxInfoWithBoxType(0), &ui.list_goldBox[1]);
    EXPECT_EQ(&ui.GetBoxInfoWithBoxType(6), &ui.guideBox02);
    for (const int kind : {-1, 7}) EXPECT_EQ(&ui.GetBoxInfoWithBoxType(kind), &ui.emptyGoldBox);
    // Days 3 and 4 have their own looks, while day 5 falls back to the first.
    for (const auto& [day, look] : {std::pair{1, 0}, {3, 1}, {4, 2}, {5, 0}}) {
        EXPECT_EQ(&ui.GetDayBoxUIInfo(day), &ui.list_dayBox[look]);
    }
}

TEST_F(Tables, HelpPicturesComeFromTheLanguagesFolder) {
    WriteAsset("AssetData/DataHelp.xml", R"(<DataHelp><list_helpItem>
        <Item nameIndex="200"><list_help><Page spr="map"/></list_help></Item></list_helpItem></DataHelp>)");
    WriteAsset("AssetData/HelpImage/CD/map.svg", R"(<svg width="8" height="8"/>)");
    DataLang::SetLanguage(DataLang::LangType::chinaTrad);
    // The item is found under 0 although its nameIndex is 200. The page names just "map"; the
    // folder comes from the language, and the source carries no file extension.
    EXPECT_EQ(DataHelp::Instance().GetHelpItembyId(0).list.at(0).image.Source(), "AssetData/HelpImage/CD/map");
}

TEST_F(Tables, ACommodityIsListedOnceAndKeepsTheStoresPrice) {
    const auto write = [this](const std::string& rows) {
        WriteAsset("AssetData/DataIAPCommodity.xml", "<Table><dataArray>" + rows + "</dataArray></Table>");
    };
    write(R"(<Row payCode="a"/><Row payCode="a"/>)");
    // One repeated code rejects the whole table, so a price update cannot meet two rows with the
    // same code.
    EXPECT_THAT(DataIAPCommodity::Instance, ThrowsMessage<ContentError>(HasSubstr("a is listed twice")));
    write(R"(<Row payCode="a"/><Row payCode="b"/>)");
    DataIAPCommodity& table = DataIAPCommodity::Instance();
    table.UpdateComdityDisplayPrice("b", "$1");
    // A price for a code that is not in the table is ignored and adds no row, as the null pointer
    // below confirms.
    table.UpdateComdityDisplayPrice("c", "$2");
    EXPECT_EQ(table.dataArray[1].displayPrice, "$1");
    EXPECT_EQ(table.GetDataConfig("b"), &table.dataArray[1]);
    EXPECT_EQ(table.GetDataConfig("c"), nullptr);
}

// These mappings are static, so the test needs no application fixture.
TEST(EquipmentData, TypesWithoutATwinHaveAFallback) {
    using Type = EquipmentData::EquipType;
    EXPECT_EQ(EquipmentData::ItemNetToLocal(NetItemType::Pistol_0), Type::handgun);
    EXPECT_EQ(EquipmentData::ItemNetToLocal(NetItemType::Helmet), Type::handage);
    EXPECT_EQ(EquipmentData::ItemLocalToNet(Type::b_rocket), NetItemType{0});
    // 8 is its own index and 35 becomes 5, while 15, -3 and 71 fall back to 0.
    for (const auto& [type, index] : {std::pair{35, 5}, {15, 0}, {-3, 0}, {8, 8}, {71, 0}}) {
        EXPECT_EQ(EquipmentData::GetIndex(type), index) << type;
    }
}

TEST_F(Tables, TheMatchSetUpSortsTalentsAndKeepsTheLastSceneOverAReset) {
    using Talent = GameData::GManager::PlayerInfo::Talent;
    GameData::GManager& setUp = GameData::GManager::Instance();
    // This reference points into list_players and dangles once ResetLevelData empties the list.
    auto& player = setUp.list_players.emplace_back();
    // 4 and 8 land in the fourth and fifth places with level 2. The ids 9 and -1 are ignored and
    // must not disturb the others.
    for (const int id : {4, 8, 9, -1}) player.SetTalent(id, 2);
    EXPECT_THAT(player.talent, ElementsAre(Talent{0, 0}, Talent{1, 0}, Talent{2, 0}, Talent{4, 2}, Talent{8, 2}));

    setUp.lastScene = SceneType::levelEnd;
    setUp.sceneIndex = 2;
    // The reset clears the players and sets the scene index to -1 but has to leave lastScene
    // alone.
    setUp.ResetLevelData();
    EXPECT_EQ(setUp.lastScene, SceneType::levelEnd);
    EXPECT_EQ(setUp.sceneIndex, -1);
    EXPECT_TRUE(setUp.list_players.empty());
}

}  // namespace
