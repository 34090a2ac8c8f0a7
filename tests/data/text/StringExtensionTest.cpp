/*
 * Tests the text format checks and the forbidden word filter. The checks are plain functions run
 * over tables of accepted and refused texts. The filter reads its word list from an asset, so the
 * tests write that first. A search remembers its last hit, which means the order of the calls
 * within a test matters.
 */
#include "data/text/StringExtension.h"

#include "support/AppTest.h"

namespace {

using namespace StringExtension;
using WordFilter = AppTest;

TEST(TextChecks, AcceptAndRefuse) {
    // Lengths count characters, not bytes: 13 Chinese characters make a valid name, 14 letters do
    // not. One line break at the end is let through, two are not. Some checks accept empty text,
    // so they do not prove that something was entered.
    const struct {
        bool (*check)(std::string_view);
        std::vector<std::string> accepted, refused;
    } cases[]{
        {isNameFormat,
         {"a", "abc|12", "一二三四五六七八九十一二三", "hen\n"},
         {"", "abcdefghijklmn", "a b", "a_b", "１", "hen\n\n", "\xff"}},
        {isPresentFormat, {"", "鸡12|"}, {"a", std::string(65, '1')}},
        {isPasswordFormat, {"abc123", std::string(18, 'x')}, {"abc12", std::string(19, 'x'), "abc 123"}},
        {isNumberFormat, {"", "007"}, {"-1", "1.5"}},
        {IsMatchChinese, {"鸡", "鸡\n"}, {"", "小鸡", "a", "。"}},
        {isEmailFormat,
         {" a-b.c@farm.example.org\n", "a.鸡@农场.中国"},
         {"a@b", "a@b.c", "a@b.toolong", "鸡@b.cn", "a..b@c.cn", "a@b@c.cn", "a.b-c@d.cn"}},
    };
    for (const auto& [check, accepted, refused] : cases) {
        for (const std::string& text : accepted) EXPECT_TRUE(check(text)) << text;
        for (const std::string& text : refused) EXPECT_FALSE(check(text)) << text;
    }
}

TEST_F(WordFilter, TheLastWordFoundIsTriedFirst) {
    WriteAsset("Words/Forbidden.txt", "fox、、 、weasel\r\n黄鼠狼、fox");
    std::string word;
    // The list order decides, not the place in the text: "fox" comes first in the list.
    EXPECT_TRUE(hasForbidWord("weasel fox", word));
    EXPECT_EQ(word, "fox");
    // Case matters, and the blank entry in the list was dropped, or the space here would match.
    EXPECT_FALSE(hasForbidWord("a Fox", word));
    EXPECT_EQ(word, "");
    // This hit moves "weasel" to the front, so the next search reports it instead of "fox".
    EXPECT_TRUE(hasForbidWord("weasels"));
    EXPECT_TRUE(hasForbidWord("weasel fox", word));
    EXPECT_EQ(word, "weasel");
    EXPECT_TRUE(hasForbidWord("一只黄鼠狼", word));
    EXPECT_EQ(word, "黄鼠狼");
    EXPECT_FALSE(hasForbidWord("黄鼠", word));
}

TEST_F(WordFilter, MasksInListOrderAndKeepsTheLength) {
    WriteAsset("Words/Forbidden.txt", "ab、bc、黄鼠狼、🦊");
    // "ab" is masked first, which leaves a lone "c" in "abc" that "bc" no longer matches.
    EXPECT_EQ(ReplaceForbidWord("abc bc ab", u'*', false), "**c ** **");
    // The fox emoji takes two UTF-16 units and so gets two mask characters.
    EXPECT_EQ(ReplaceForbidWord("黄鼠狼和🦊", u'#', false), "###和##");
    EXPECT_EQ(ReplaceForbidWord("黃鼠狼", u'*', false), "黃鼠狼");
    // With true the whole text is turned into simplified characters before the search, so "愛"
    // changes too although it is not forbidden.
    EXPECT_EQ(ReplaceForbidWord("愛黃鼠狼", u'*', true), "爱***");
    EXPECT_EQ(ToSimpleCHN("皚藹礙愛罷敗 鸡a1"), "皑蔼碍爱罢败 鸡a1");
}

TEST_F(WordFilter, TheBackgroundBuildRunsOnce) {
    WriteAsset("Words/Forbidden.txt", "fox");
    CreatForbidWordsDec();
    // The two frames give the background build time to finish before the file is replaced.
    Step(2);
    WriteAsset("Words/Forbidden.txt", "weasel");
    CreatForbidWordsDec();
    Step(2);
    EXPECT_TRUE(hasForbidWord("fox"));
    EXPECT_FALSE(hasForbidWord("weasel"));
}

}  // namespace
