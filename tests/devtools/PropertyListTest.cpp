#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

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
    EXPECT_TRUE(project->AddAnalyzer("One.dll"));
    EXPECT_TRUE(project->AddAnalyzer("Two.dll"));
    project->WriteToFile();
    const auto summary = ScriptProject::Parse(path)->Summary();
    EXPECT_EQ(summary.at("AssemblyName"), "Game");
    EXPECT_TRUE(summary.at("OutputType").is_null());  // The later group has none.
    EXPECT_EQ(json::serialize(summary.at("compile")), R"(["A.cs"])");
    EXPECT_EQ(summary.at("references").at(0).at("hintPath"), "lib.dll");
    EXPECT_EQ(json::serialize(summary.at("analyzers")), R"(["One.dll","Two.dll"])");
    EXPECT_TRUE(summary.contains("debug"));
}

TEST_F(PropertyListTest, RefusesAValueThatDoesNotReadAsItsType) {
    const struct {
        const char* type;
        const char* value;
    } refused[] = {
        {"integer", "12abc"},
        {"integer", "0x10"},
        {"integer", "18446744073709551616"},
        {"integer", ""},
        {"real", "1.5x"},
        {"real", "nan"},
        {"real", "1e999"},
        {"real", "inf"},
        {"date", "yesterday"},
        {"date", "2026-02-30T00:00:00Z"},
        {"date", "2026-06-10 12:00:00"},
        {"data", "!!notbase64"},
        {"data", "AAE"},
        {"bool", "yes"},
        {"string", "a\x01b"},
        {"string", "\xC3"},
        {"string", "\xC0\xAF"},
        {"string", "\xED\xA0\x80"},
        {"string", "\xF5\x80\x80\x80"},
        {"string", "\xEF\xBF\xBF"},
    };
    for (const auto& [type, value] : refused) {
        auto list = PropertyList::Load(file);
        EXPECT_THROW(list.Set("Key", type, value), std::runtime_error) << type << " " << value;
    }
    auto list = PropertyList::Load(file);
    for (const auto& [type, value] : {std::pair{"integer", "-9223372036854775808"},
                                      {"real", "-1.5e3"},
                                      {"date", "2024-02-29T23:59:59Z"},
                                      {"data", "AQID\n\tBA=="}}) {
        EXPECT_NO_THROW(list.Set(std::string("Key") + type, type, value)) << type << " " << value;
    }
    list.Save(file);
    EXPECT_EQ(PropertyList::Load(file).Table().at("Keyinteger"), std::numeric_limits<int64_t>::min());
}

TEST_F(PropertyListTest, RefusesAKeyGivenTwiceAndAValueThatDoesNotRead) {
    for (
        const std::string text : {
            R"(<plist version="1.0"><dict><key>A</key><string>1</string><key>A</key><string>2</string></dict></plist>)",
            R"(<plist version="1.0"><dict><key>D</key><dict><key>A</key><true/><key>A</key><false/></dict></dict></plist>)",
            R"(<plist version="1.0"><dict><key>A</key><integer>18446744073709551616</integer></dict></plist>)",
            R"(<plist version="1.0"><dict><key>A</key><real>1.5x</real></dict></plist>)",
            // Values that are not what their tag says.
            R"(<plist version="1.0"><dict><key>A</key><date>yesterday</date></dict></plist>)",
            R"(<plist version="1.0"><dict><key>A</key><array><data>!!notbase64!!</data></array></dict></plist>)",
            R"(<plist version="1.0"><dict><key>A</key><true>no</true></dict></plist>)",
            R"(<plist version="1.0"><dict><key>A</key><string>a<b/>c</string></dict></plist>)",
            // A second root, which would be dropped, and text beside the root.
            R"(<plist version="1.0"><dict/></plist><plist version="1.0"><dict><key>A</key><true/></dict></plist>)",
            R"(<plist version="1.0"><dict/></plist> and more)",
        }) {
        Write(text);
        EXPECT_THROW(PropertyList::Load(file), std::runtime_error) << text;
    }
    // Nested deeper than any build's list: refused with a word of why, not read until the stack runs out.
    std::string deep = R"(<plist version="1.0"><dict><key>A</key>)";
    for (int i = 0; i < 50000; ++i) deep += "<array>";
    for (int i = 0; i < 50000; ++i) deep += "</array>";
    Write(deep + "</dict></plist>");
    try {
        PropertyList::Load(file);
        ADD_FAILURE() << "50,000 nested lists were read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("nested deeper than 256"), std::string::npos) << error.what();
    }
    // As deep as a list may be, and megabytes of digits, which a pattern would recurse over, read.
    deep = R"(<plist version="1.0"><dict><key>A</key>)";
    for (int i = 0; i < 256; ++i) deep += "<array>";
    for (int i = 0; i < 256; ++i) deep += "</array>";
    Write(deep + "<key>B</key><data>" + std::string(8 << 20, 'A') + "</data><key>C</key><integer>" +
          std::string(4 << 20, '0') + "7</integer></dict></plist>");
    EXPECT_EQ(PropertyList::Load(file).Table().at("C"), 7);
}

// A reference to an entity other than XML's own is left unread by the parser: such a file is refused, not rewritten
// with the reference turned into text. XML's own entities and character references read, wherever they stand, and
// an ampersand in a comment or CDATA is no reference.
TEST_F(PropertyListTest, AReferenceToAnEntityThatIsNotReadIsRefused) {
    for (const std::string text : {
             "<!DOCTYPE plist [<!ENTITY me \"farm\">]>\n<plist version=\"1.0\"><dict><key>A</key><string>&me;</string>"
             "</dict></plist>",
             "<plist version=\"1.0\"><dict><key>&copy;</key><string>a</string></dict></plist>",
             "<plist version=\"1.0\"><dict><key>A</key><array><string>x &nbsp; y</string></array></dict></plist>",
         }) {
        Write(text);
        try {
            PropertyList::Load(file);
            ADD_FAILURE() << "read: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("entity that is not read"), std::string::npos) << error.what();
        }
    }
    const std::string text =
        "<!-- &me; -->\n<plist version=\"1.0\"><dict><key>A&amp;B</key><string>&lt;&#x41;&#66;&quot;&apos;&gt; & "
        "co</string><key>C</key><string><![CDATA[&me;]]></string></dict></plist>\n";
    Write(text);
    auto list = PropertyList::Load(file);
    EXPECT_EQ(list.Table().at("A&B"), "<AB\"'> & co");
    EXPECT_EQ(list.Table().at("C"), "&me;");
}

// A comment may hold anything, the root's own tags too: the edit is made in the root, and the comments stay.
TEST_F(PropertyListTest, TheRootIsFoundWhateverTheCommentsAroundItHold) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!-- an old <plist version=\"1.0\"> -->\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>A</key>\n\t<string>a</string>\n</dict>\n"
        "</plist>\n<!-- was </plist> -->\n";
    Write(text);
    auto list = PropertyList::Load(file);
    EXPECT_TRUE(list.Set("B", "integer", "2"));
    list.Save(file);
    auto expected = text;
    expected.insert(expected.find("</dict>"), "\t<key>B</key>\n\t<integer>2</integer>\n");
    EXPECT_EQ(Read(), expected);
    EXPECT_EQ(PropertyList::Load(file).Table().at("B"), 2);
}

TEST_F(PropertyListTest, AReadOnlyFileIsLeftAsItIs) {
    std::filesystem::permissions(file, std::filesystem::perms(0444));
    auto list = PropertyList::Load(file);
    EXPECT_TRUE(list.Set("New", "string", "x"));
    try {
        list.Save(file);
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Read-only"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Read(), plistText);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
}

// An edit that was killed leaves its temporary file beside the file: the next edit removes it, and nothing else.
TEST_F(PropertyListTest, TheTemporaryFileOfAKilledEditGoesAtTheNext) {
    const auto stale = folder / ".Info.plist.edit-Ab12Cd", other = folder / ".Info.plist.backup",
               otherFile = folder / ".Other.plist.edit-Ab12Cd";
    for (const auto& path : {stale, other, otherFile}) std::ofstream(path) << "half written";
    auto list = PropertyList::Load(file);
    list.Set("New", "string", "x");
    list.Save(file);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_TRUE(std::filesystem::exists(otherFile));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 3u);  // The file, and the two that are not its edits'.
}

// Two edits of one file at once take turns: neither loses the key that the other adds.
TEST_F(PropertyListTest, TwoEditsAtOnceKeepEachOthersKeys) {
    constexpr int Each = 40;
    const auto edit = [this](const std::string& prefix) {
        for (int i = 0; i < Each; ++i) {
            auto list = PropertyList::Load(file);
            list.Set(prefix + std::to_string(i), "integer", std::to_string(i));
            list.Save(file);
        }
    };
    std::thread one{edit, "One"}, two{edit, "Two"};
    one.join();
    two.join();
    const auto table = PropertyList::Load(file).Table();
    for (int i = 0; i < Each; ++i) {
        EXPECT_TRUE(table.contains("One" + std::to_string(i))) << i;
        EXPECT_TRUE(table.contains("Two" + std::to_string(i))) << i;
    }
}

TEST_F(PropertyListTest, KeepsLineEndingsModeAndLinksAndWritesNothingWhenNothingChanges) {
    std::string crlf;
    for (const char c : plistText) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Write(crlf);
    std::filesystem::permissions(file, std::filesystem::perms(0755));
    const auto link = folder / "Link.plist";
    std::filesystem::create_symlink(file.filename(), link);

    auto list = PropertyList::Load(link);
    EXPECT_TRUE(list.Set("Added", "string", "new"));
    list.Save(link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0755u);
    const auto text = Read();
    EXPECT_NE(text.find("\t<key>Added</key>\r\n\t<string>new</string>\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    size_t bare = 0;
    for (size_t at = 0; at < text.size(); ++at) bare += text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
    EXPECT_EQ(bare, 0u) << text;

    auto again = PropertyList::Load(file);
    EXPECT_FALSE(again.Set("Added", "string", "new"));
    EXPECT_FALSE(again.Set("Flag", "bool", "true"));
    EXPECT_TRUE(again.Set("Flag", "bool", "false"));
}

TEST_F(PropertyListTest, AnAnalyzerGoesInOnceIndentedAndTheRestOfTheProjectStaysAsItWas) {
    const auto path = folder / "Game.csproj";
    const std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<Project ToolsVersion=\"4.0\" xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
        "  <ItemGroup>\r\n    <Compile Include=\"A.cs\" />\r\n  </ItemGroup>\r\n</Project>\r\n";
    std::ofstream(path, std::ios::binary) << text;
    auto project = ScriptProject::Parse(path);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->AddAnalyzer("Rules & More.dll"));
    EXPECT_FALSE(project->AddAnalyzer("Rules & More.dll"));
    project->WriteToFile();
    EXPECT_FALSE(ScriptProject::Parse(path)->AddAnalyzer("Rules & More.dll"));  // Run twice, it goes in once.
    std::ifstream in(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>{in}, {}};
    auto expected = text;
    expected.insert(expected.find("</Project>"),
                    "  <ItemGroup>\r\n    <Analyzer Include=\"Rules &amp; More.dll\" />\r\n  </ItemGroup>\r\n");
    EXPECT_EQ(written, expected);
}

// The analyzer goes into the real root, also when a comment after it holds the root's closing tag; a project of two
// roots is refused.
TEST_F(PropertyListTest, AnAnalyzerGoesIntoTheRootWhateverTheCommentsAfterItHold) {
    const auto path = folder / "Game.csproj";
    const std::string text =
        "<Project>\n  <ItemGroup>\n    <Compile Include=\"A.cs\" />\n  </ItemGroup>\n</Project>\n"
        "<!-- generated; see </Project -->\n";
    std::ofstream(path, std::ios::binary) << text;
    auto project = ScriptProject::Parse(path);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->AddAnalyzer("Rules.dll"));
    project->WriteToFile();
    auto expected = text;
    expected.insert(expected.find("</Project>"),
                    "  <ItemGroup>\n    <Analyzer Include=\"Rules.dll\" />\n  </ItemGroup>\n");
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>{in}, {}), expected);
    EXPECT_EQ(json::serialize(ScriptProject::Parse(path)->Summary().at("analyzers")), R"(["Rules.dll"])");

    std::ofstream(path, std::ios::binary) << "<Project/><Project><ItemGroup/></Project>";
    EXPECT_THROW(ScriptProject::Parse(path), std::runtime_error);
}

TEST_F(PropertyListTest, ASolutionIsFoundWithItsTwoProjects) {
    const auto project = folder / "Farm";
    std::filesystem::create_directories(project / "Assets");
    const auto write = [](const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    EXPECT_FALSE(ScriptSolution::Parse(project));  // No solution.
    write(project / "Farm.sln", "Project(\"{X}\") = \"Farm\", \"Farm.csproj\"\n");
    EXPECT_FALSE(ScriptSolution::Parse(project));  // No main project.
    write(project / "Farm.csproj", R"(<Project><ItemGroup><Compile Include="A.cs"/></ItemGroup></Project>)");
    auto solution = ScriptSolution::Parse(project);
    ASSERT_TRUE(solution);
    EXPECT_TRUE(solution->mainProject);
    EXPECT_FALSE(solution->editorProject);

    // A solution that names the engine's own projects takes those.
    write(project / "Farm.sln", "Project(\"{X}\") = \"Game\", \"GAME.SCRIPTS.CSPROJ\"\n");
    EXPECT_FALSE(ScriptSolution::Parse(project));
    write(project / "Game.Scripts.csproj", R"(<Project><ItemGroup><Compile Include="B.cs"/></ItemGroup></Project>)");
    write(project / "Game.Scripts.Editor.csproj", R"(<Project/>)");
    solution = ScriptSolution::Parse(project);
    ASSERT_TRUE(solution && solution->mainProject && solution->editorProject);
    EXPECT_EQ(json::serialize(solution->Summary().at("main").at("compile")), R"(["B.cs"])");

    std::filesystem::remove_all(project / "Assets");
    EXPECT_FALSE(ScriptSolution::Parse(project));  // Not an engine project folder.
}

// The editor project may be the main one under another name: showing the solution reads it twice, and does not wait
// for itself. Run in a process of its own, which an alarm ends should it wait.
TEST_F(PropertyListTest, ASolutionWhoseTwoProjectsAreOneFileIsShown) {
    const auto project = folder / "Farm";
    std::filesystem::create_directories(project / "Assets");
    std::ofstream(project / "Farm.sln") << "Project(\"{X}\") = \"Farm\", \"Farm.csproj\"\n";
    std::ofstream(project / "Farm.csproj") << R"(<Project><ItemGroup><Compile Include="A.cs"/></ItemGroup></Project>)";
    std::filesystem::create_symlink("Farm.csproj", project / "Farm.Editor.csproj");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(10);
            const auto solution = ScriptSolution::Parse(project);
            std::_Exit(solution && solution->mainProject && solution->editorProject &&
                               json::serialize(solution->Summary().at("editor").at("compile")) == R"(["A.cs"])"
                           ? 0
                           : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
