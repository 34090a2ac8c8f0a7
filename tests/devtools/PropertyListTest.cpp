#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "buildtools/PropertyList.h"

namespace json = boost::json;

namespace {

const std::string plistText =
    "\xEF\xBB\xBF"
    R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<!-- kept as it is -->
	<key>CFBundleName</key>
	<string>Henhouse &amp; co</string>
	<key>Big</key>
	<integer>12345678901</integer>
	<key>Icon</key>
	<data>
	AAEC
	</data>
	<key>Flag</key>
	<true/>
	<key>List</key>
	<array>
		<real>1.5</real>
		<date>2026-01-01T00:00:00Z</date>
	</array>
	<key>Dangling</key>
</dict>
</plist>
)";

struct PropertyListTest : testing::Test {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("plist-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = folder / "Info.plist";

    void SetUp() override {
        std::filesystem::create_directories(folder);
        Write(plistText);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string Read() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

TEST_F(PropertyListTest, ReadsEveryKindAndKeepsDataAndBigIntegers) {
    const auto table = PropertyList::Load(file).Table();
    EXPECT_EQ(table.at("CFBundleName"), "Henhouse & co");
    EXPECT_EQ(table.at("Big"), 12345678901);
    EXPECT_EQ(table.at("Icon").at("data"), "\n\tAAEC\n\t");
    EXPECT_EQ(table.at("Flag"), true);
    EXPECT_EQ(json::serialize(table.at("List")), R"([1.5E0,{"date":"2026-01-01T00:00:00Z"}])");
    EXPECT_FALSE(table.contains("Dangling"));
}

TEST_F(PropertyListTest, WritesBackByteForByteWhereNothingChanged) {
    PropertyList::Load(file).Save(file);
    EXPECT_EQ(Read(), plistText);

    auto list = PropertyList::Load(file);
    list.Set("Big", "integer", "7");
    list.Set("Flag", "bool", "false");
    list.Save(file);
    auto expected = plistText;
    expected.replace(expected.find("12345678901"), 11, "7");
    expected.replace(expected.find("<true/>"), 7, "<false/>");
    EXPECT_EQ(Read(), expected);
    const auto table = PropertyList::Load(file).Table();
    EXPECT_EQ(table.at("Icon").at("data"), "\n\tAAEC\n\t");  // Still data.
    EXPECT_EQ(table.at("Flag"), false);
}

TEST_F(PropertyListTest, AddsAndRemovesKeys) {
    auto list = PropertyList::Load(file);
    list.Set("New", "data", "AQID");
    EXPECT_TRUE(list.Remove("CFBundleName"));
    EXPECT_FALSE(list.Remove("Nothing"));
    list.Save(file);
    const auto table = PropertyList::Load(file).Table();
    EXPECT_EQ(table.at("New").at("data"), "AQID");
    EXPECT_FALSE(table.contains("CFBundleName"));
    EXPECT_THROW(list.Set("X", "integer", "many"), std::exception);
    EXPECT_THROW(list.Set("X", "colour", "red"), std::runtime_error);
}

TEST_F(PropertyListTest, RefusesWhatIsNotAPropertyList) {
    for (const std::string text :
         {R"(<root/>)", R"(<plist version="2.0"><dict/></plist>)", R"(<plist version="1.0"><array/></plist>)",
          R"(<plist version="1.0"><dict><string>x</string></dict></plist>)", "<plist"}) {
        Write(text);
        EXPECT_THROW(PropertyList::Load(file), std::runtime_error) << text;
    }
    EXPECT_THROW(PropertyList::Load(folder / "missing.plist"), std::runtime_error);
}

TEST_F(PropertyListTest, ScriptProjectsListTheirItemsAndTakeAnalyzers) {
    const auto path = folder / "Game.CSPROJ";
    std::ofstream(path) << R"(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <PropertyGroup><AssemblyName>First</AssemblyName><OutputType>Library</OutputType></PropertyGroup>
  <PropertyGroup Condition=" '$(Configuration)' == 'Debug' "><Optimize>false</Optimize></PropertyGroup>
  <PropertyGroup><AssemblyName>Game</AssemblyName></PropertyGroup>
  <ItemGroup><Compile Include="A.cs"/><Reference Include="Lib"><HintPath>lib.dll</HintPath></Reference></ItemGroup>
</Project>)";
    EXPECT_FALSE(ScriptProject::Parse(folder / "missing.csproj"));
    EXPECT_FALSE(ScriptProject::Parse(file));
    auto project = ScriptProject::Parse(path);
    ASSERT_TRUE(project);
    project->AddAnalyzer("One.dll");
    project->AddAnalyzer("Two.dll");
    project->WriteToFile();
    const auto summary = ScriptProject::Parse(path)->Summary();
    EXPECT_EQ(summary.at("AssemblyName"), "Game");
    EXPECT_TRUE(summary.at("OutputType").is_null());  // The later group has none.
    EXPECT_EQ(json::serialize(summary.at("compile")), R"(["A.cs"])");
    EXPECT_EQ(summary.at("references").at(0).at("hintPath"), "lib.dll");
    EXPECT_EQ(json::serialize(summary.at("analyzers")), R"(["One.dll","Two.dll"])");
    EXPECT_TRUE(summary.contains("debug"));
}

}  // namespace
