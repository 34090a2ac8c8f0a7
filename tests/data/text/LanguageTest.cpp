/*
 * Checks which language is chosen at start and what a change of language does to numbered texts,
 * keyed texts and labels. SetLanguage loads the texts of the new language, and DataUI,
 * TextLocaliza and spawned labels then answer in it. A failed load must leave both the language
 * and its texts as they were. Tests with their own texts write the assets before the call that
 * loads them.
 */
#include "data/config/InGameConfig.h"
#include "data/tables/DataUI.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Errors.h"
#include "engine/storage/Prefs.h"
#include "support/AppTest.h"

namespace {

using LangType = DataLang::LangType;
using Language = AppTest;

TEST_F(Language, TheStoredChoiceWinsOverTheSystemsLanguage) {
    // The stored text is a list of key:value pairs, and key 0 holds the language. The last
    // well-formed pair wins: in "0:2|0:1|0:x|0:2:2" the final two are skipped and 1 means English.
    // -1 and 7 leave the choice to the system, whereas -5 ends up as Chinese.
    const struct {
        std::string system, stored;
        LangType expected;
    } cases[]{
        {"de_DE.UTF-8", "", LangType::english},
        {"zh_CN.UTF-8", "", LangType::chinese},
        {"zh_TW.UTF-8", "0:-1", LangType::chinaTrad},
        {"en_US.UTF-8", "1:1|0:2", LangType::chinaTrad},
        {"zh_CN.UTF-8", "0:2|0:1|0:x|0:2:2", LangType::english},
        {"zh_TW.UTF-8", "0:3", LangType::chinaTrad},
        {"en_US.UTF-8", "0:7", LangType::english},
        {"en_US.UTF-8", "0:-5", LangType::chinese},
    };
    for (const auto& [system, stored, expected] : cases) {
        // The system language is set before the restart, the stored choice after it, so a row does
        // not depend on what the previous row stored.
        options.language = system;
        Restart();
        Prefs::SetString("OPTIONINT", stored);
        EXPECT_EQ(DataLang::StartupLanguage(), expected) << system << " " << stored;
    }
}

TEST_F(Language, AChangeReachesEveryKindOfTextAndTraditionalIsDerived) {
    DataLang::SetLanguage(LangType::chinese);
    EXPECT_EQ(DataUI::Instance().coinString.at(0), "金币");
    EXPECT_EQ(TextLocaliza::GetLocalizaText("string_skillTree_name_01"), "预感");
    DataLang::SetLanguage(LangType::chinaTrad);
    EXPECT_EQ(DataUI::Instance().coinString.at(0), "金幣");
    EXPECT_EQ(TextLocaliza::GetLocalizaText("string_skillTree_name_01"), "預感");
    // One text can be fetched in a given language while another is the current one.
    EXPECT_EQ(DataLang::Instance().GetLangOneWithType(LangGroup::publicT, LangType::english, 4), "Coins");
}

TEST_F(Language, AMissingTextIsAnErrorAndNeverAnotherLanguage) {
    // The English text is empty on purpose while both Chinese ones are filled, so a silent
    // fallback would show up as "好".
    WriteAsset("AssetData/NumberedTexts.xml",
               R"(<NumberedTexts><net i="1" eng="" chn="好" cht="好"/></NumberedTexts>)");
    DataLang::SetLanguage(LangType::english);
    ExpectError("list_net语言文件列表 1 位置字符为空!");
    EXPECT_EQ(Lang(LangGroup::net, 1), "");
    // An index past the end logs two errors, one for the index and one for the empty text that
    // results.
    ExpectError("net: 2索引越界!");
    ExpectError("list_net语言文件列表 2 位置字符为空!");
    EXPECT_EQ(Lang(LangGroup::net, 2), "");
    EXPECT_EQ(DataLang::Instance().GetLangChn(LangGroup::net, 1), "好");
}

TEST_F(Language, TheFirstOfTwoKeysWinsAndALanguageKeepsNothingOfTheLast) {
    WriteAsset("Localiza/CHN-Simple/A.xml",
               R"(<Localiza><twice content="first"/><twice content="second"/></Localiza>)");
    WriteAsset("Localiza/CHN-Simple/B.xml", R"(<Localiza><twice content="third"/><bare/></Localiza>)");
    TextLocaliza::LoadLocalizaText(LangType::chinese);
    EXPECT_EQ(TextLocaliza::GetLocalizaText("twice"), "first");
    // A key without content is known and yields an empty text, unlike an unknown key, which comes
    // back as itself.
    EXPECT_EQ(TextLocaliza::GetLocalizaText("bare"), "");
    TextLocaliza::LoadLocalizaText(LangType::english);
    // The key coming back shows that loading English removed the entries of the Chinese files.
    EXPECT_EQ(TextLocaliza::GetLocalizaText("twice"), "twice");
}

TEST_F(Language, AFailedLoadKeepsTheOldLanguageAndIsTriedAgain) {
    // A known language has to be in place first, otherwise there would be nothing to keep when the
    // next change fails.
    DataLang::SetLanguage(LangType::english);
    WriteAsset("Localiza/CHN-Simple/Z.xml", "<Wrong/>");
    EXPECT_THROW(DataLang::SetLanguage(LangType::chinese), ContentError);
    EXPECT_EQ(DataLang::Instance().lang, LangType::english);
    EXPECT_EQ(TextLocaliza::GetLocalizaText("string_skillTree_name_01"), "Hunch");
    WriteAsset("Localiza/CHN-Simple/Z.xml", R"(<Localiza><mended content="好"/></Localiza>)");
    // The failed attempt did not count as a change, so asking for the same language again really
    // loads it.
    DataLang::SetLanguage(LangType::chinese);
    EXPECT_EQ(TextLocaliza::GetLocalizaText("mended"), "好");
}

TEST_F(Language, LabelsInAPrefabAreTranslatedAtOnce) {
    DataLang::SetLanguage(LangType::english);
    // UILang.id takes either a group with a number or a key. TextLocaliza translates its own text
    // unless useLocaliza is false. An unknown group, tried at the end, makes the spawn itself
    // throw.
    const auto panel = Spawn(R"(<Object name="Panel">
        <Text name="Numbered" UILang.id="publicT:4"/>
        <Text name="Keyed" UILang.id="string_skillTree_name_01"/>
        <TextLocaliza name="Own" text="string_skillTree_name_01"/>
        <TextLocaliza name="Plain" text="string_skillTree_name_01" useLocaliza="false"/>
    </Object>)");
    EXPECT_EQ(panel->Child<Text>("Numbered")->GetText(), "Coins");
    EXPECT_EQ(panel->Child<Text>("Keyed")->GetText(), "Hunch");
    EXPECT_EQ(panel->Child<Text>("Own")->GetText(), "Hunch");
    EXPECT_EQ(panel->Child<Text>("Plain")->GetText(), "string_skillTree_name_01");
    EXPECT_THROW(Spawn(R"(<Text name="Bad" UILang.id="nowhere:4"/>)"), ContentError);
}

TEST_F(Language, ALabelMasksForbiddenWordsUnlessTheBuildSaysOtherwise) {
    WriteAsset("Words/Forbidden.txt", "fox");
    const auto label = Spawn(R"(<TextLocaliza name="Chat" stopword="true"/>)")->Require<Text>();
    label->SetText("a fox!");
    EXPECT_EQ(label->GetText(), "a ***!");
    InGameConfig::Config().replaceStopWords = false;
    // The same text is set once more because the label already holds the masked version.
    label->SetText("a fox!");
    EXPECT_EQ(label->GetText(), "a fox!");
}

}  // namespace
