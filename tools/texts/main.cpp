// Turns the files under assets/Texts into what the game loads: the numbered texts, the keyed texts of each language,
// and the table of simplified characters. Traditional Chinese is derived from simplified unless an entry gives it.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <utf8.h>
#include <opencc/SimpleConverter.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/text/LangGroup.h"

namespace fs = std::filesystem;

namespace {

// One text in all its languages, carried from the reader through the checks to the writers.
// Whether the index is empty is what sorts an entry into the keyed or the numbered output. The
// last field is the file and line, for messages.
struct Entry {
    std::string name;   // The group or the key.
    std::string index;  // Empty for a keyed text.
    std::string english, simplified, traditional;
    std::string where;
};

// Texts sit in XML attributes, where the parser turns a real line break into a space, so they
// spell it as a backslash and an n. Each such pair becomes one character.
std::string WithLineFeeds(std::string text) {
    for (size_t at = text.find("\\n"); at != text.npos; at = text.find("\\n", at)) text.replace(at, 2, "\n");
    return text;
}

// Takes 0 to 9999 in one spelling only: "7" passes, "07" and "12345" do not. Repeats are found by
// comparing the index as text, and it is pasted into the header, where C++ would read 010 as 8.
bool IsIndex(std::string_view text) {
    constexpr size_t MaxDigits = 4;
    return !text.empty() && text.size() <= MaxDigits && text.find_first_not_of("0123456789") == text.npos &&
           (text == "0" || text[0] != '0');
}

Entry ReadEntry(const pugi::xml_node& node, const std::string& where) {
    const auto fail = [&](std::string_view problem) {
        throw std::runtime_error{fmt::format("{}: {}", where, problem)};
    };
    const auto text = [&](const char* language) { return WithLineFeeds(node.attribute(language).value()); };
    const std::set<std::string_view> known{"i", "en", "zh", "tw"};
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        // A misspelt "tw" would otherwise go unnoticed, and the derived text would be used in its
        // place.
        if (!known.contains(attribute.name())) fail(fmt::format("unknown attribute \"{}\"", attribute.name()));
    }
    Entry entry{node.name(), node.attribute("i").value(), text("en"), text("zh"), text("tw"), where};
    // An empty tw is allowed, since WriteAll fills it from zh.
    if (entry.english.empty() || entry.simplified.empty()) fail("a text needs both en and zh");
    const bool isGroup = ParseEnum<LangGroup>(entry.name).has_value();
    if (isGroup && !IsIndex(entry.index)) fail("a numbered text needs an index i from 0 to 9999");
    // Tests for the attribute itself and not its value, so even an empty i is refused on a keyed
    // text.
    if (!isGroup && node.attribute("i")) fail(fmt::format("\"{}\" is not a group", entry.name));
    return entry;
}

void ReadFile(const fs::path& file, std::vector<Entry>& entries) {
    std::ifstream stream{file, std::ios::binary};
    const std::string source{std::istreambuf_iterator<char>{stream}, {}};
    const auto where = [&](ptrdiff_t offset) {
        const auto end = source.begin() + std::clamp(offset, ptrdiff_t{0}, std::ssize(source));
        return fmt::format("{}:{}", file.string(), 1 + std::count(source.begin(), end, '\n'));
    };
    pugi::xml_document document;
    if (const auto parsed = document.load_buffer(source.data(), source.size()); !parsed) {
        throw std::runtime_error{fmt::format("{}: {}", where(parsed.offset), parsed.description())};
    }
    if (!document.child("Texts")) throw std::runtime_error{where(0) + ": the root must be <Texts>"};
    for (const pugi::xml_node& node : document.child("Texts")) {
        entries.push_back(ReadEntry(node, where(node.offset_debug())));
    }
}

std::vector<Entry> ReadFolder(const fs::path& folder) {
    // Directory order is unspecified, so the paths are sorted. This settles which of two repeated
    // entries counts as the first, and keeps the output order the same from run to run.
    std::set<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator{folder}) {
        if (item.path().extension() == ".xml") files.insert(item.path());
    }
    std::vector<Entry> entries;
    for (const fs::path& file : files) ReadFile(file, entries);
    return entries;
}

// The places {0}, {1}... that a text fills in.
std::set<std::string> PlacesOf(const std::string& text) {
    // A set, because a translation may reorder or repeat its places: "{1} of {0}, {0}" gives {0}
    // and {1}.
    std::set<std::string> places;
    // Goes on right after the opening brace and not after the closing one, so that "{a{0}}" still
    // yields {0} once "a{0" is turned down.
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == text.npos) break;
        const std::string_view inside = std::string_view{text}.substr(open + 1, close - open - 1);
        if (!inside.empty() && inside.find_first_not_of("0123456789") == inside.npos) {
            places.insert(std::string{text.substr(open, close - open + 1)});
        }
    }
    return places;
}

// A text whose languages fill in different places would show a raw {0} in one of them, or leave a value out.
bool CheckPlaces(const std::vector<Entry>& entries) {
    bool fine = true;
    for (const Entry& entry : entries) {
        const auto english = PlacesOf(entry.english);
        const std::pair<const char*, const std::string*> others[] = {{"zh", &entry.simplified},
                                                                     {"tw", &entry.traditional}};
        for (const auto& [language, text] : others) {
            // An empty tw is derived from zh later, and the places of zh are checked here.
            if (text->empty() || PlacesOf(*text) == english) continue;
            std::vector<std::string> missing, extra;
            const auto places = PlacesOf(*text);
            // Both differences need sorted input, which the sets provide. With {0} {1} in en and
            // {0} {2} in zh, {1} is missing and {2} is extra.
            std::ranges::set_difference(english, places, std::back_inserter(missing));
            std::ranges::set_difference(places, english, std::back_inserter(extra));
            fmt::print(stderr, "{}: error: {} of \"{}\" {}{}{}\n", entry.where, language, entry.name,
                       missing.empty() ? "" : "lacks " + fmt::format("{}", fmt::join(missing, " ")),
                       missing.empty() || extra.empty() ? "" : " and ",
                       extra.empty() ? "" : "has " + fmt::format("{}", fmt::join(extra, " ")) + ", which en lacks");
            // Carries on, so that one run reports every mismatch.
            fine = false;
        }
    }
    return fine;
}

// Keeps the first entry of each name and reports the others. Answers whether there were any.
bool DropRepeats(std::vector<Entry>& entries) {
    std::map<std::pair<std::string, std::string>, std::string> firstSeen;
    return 0 < std::erase_if(entries, [&](const Entry& entry) {
               // An existing key keeps its old value, so a third repeat is also told where the
               // first one stands. Keyed texts share the empty index and differ by name alone.
               const auto [first, isNew] = firstSeen.try_emplace({entry.name, entry.index}, entry.where);
               if (!isNew) fmt::print(stderr, "{}: warning: already defined at {}\n", entry.where, first->second);
               return !isNew;
           });
}

// Writes beside the file and renames, so that a running game never reads half of it.
template <class Writer>
void WriteFile(const fs::path& file, Writer write) {
    // A bare file name has no parent, and creating an empty path would fail.
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    const fs::path draft = file.string() + ".tmp";
    std::ofstream stream{draft, std::ios::binary};
    write(stream);
    // Closing flushes what is left, so a full disk shows in the stream's state before the draft
    // can replace the good file.
    stream.close();
    if (!stream) throw std::runtime_error{"cannot write " + draft.string()};
    fs::rename(draft, file);
}

void WriteNumbered(const std::vector<Entry>& entries, const fs::path& file) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("NumberedTexts");
    for (const Entry& entry : entries) {
        if (entry.index.empty()) continue;
        pugi::xml_node node = root.append_child(entry.name.c_str());
        node.append_attribute("i") = entry.index.c_str();
        node.append_attribute("eng") = entry.english.c_str();
        node.append_attribute("chn") = entry.simplified.c_str();
        node.append_attribute("cht") = entry.traditional.c_str();
    }
    WriteFile(file, [&](std::ostream& stream) { document.save(stream); });
}

// The member pointer picks the language, so each call writes one language's file, while a numbered
// entry holds all three side by side.
void WriteKeyed(const std::vector<Entry>& entries, std::string Entry::*language, const fs::path& file) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Localiza");
    for (const Entry& entry : entries) {
        if (!entry.index.empty()) continue;
        root.append_child(entry.name.c_str()).append_attribute("content") = (entry.*language).c_str();
    }
    WriteFile(file, [&](std::ostream& stream) { document.save(stream); });
}

// Leaves out the rare forms that take two UTF-16 units, so that converting never changes a text's length.
void WriteSimplifiedTable(std::ostream& stream, const opencc::SimpleConverter& converter) {
    for (char32_t character = U'\u4E00'; character <= U'\u9FA5'; ++character) {
        const std::string traditional = utf8::utf32to8(std::u32string{character});
        const std::string simplified = converter.Convert(traditional);
        // Each character in this range takes three bytes of UTF-8 and one beyond the 16-bit range
        // takes four, so equal sizes leave the long forms out. A line is the two characters with
        // nothing between them.
        if (simplified != traditional && simplified.size() == traditional.size()) {
            stream << traditional << simplified << '\n';
        }
    }
}

// The keys as constants, so that a key that does not exist fails to compile. Rewritten only when it changes, so that a
// new wording recompiles nothing.
void WriteKeys(const std::vector<Entry>& entries, const fs::path& file) {
    // Built whole in memory, so that it can be compared with the file before anything is written.
    // A key Hello becomes the constant Hello, and entry 12 of a group becomes the group's name
    // with _12 after it.
    std::string header =
        "// Made by the text build from assets/Texts: one constant for each text.\n#pragma once\n\n"
        "#include \"data/text/TextKey.h\"\n\nnamespace Txt {\n\n";
    for (const Entry& entry : entries) {
        if (entry.index.empty()) {
            header += fmt::format("inline constexpr TextKey {0}{{\"{0}\"}};\n", entry.name);
        } else {
            header +=
                fmt::format("inline constexpr NumberedText {0}_{1}{{LangGroup::{0}, {1}}};\n", entry.name, entry.index);
        }
    }
    header += "\n}  // namespace Txt\n";
    std::ifstream old{file, std::ios::binary};
    // A header that does not exist yet reads as empty, which differs from the new one, so it gets
    // written.
    if (std::string{std::istreambuf_iterator<char>{old}, {}} == header) return;
    WriteFile(file, [&](std::ostream& stream) { stream << header; });
}

void WriteAll(std::vector<Entry> entries, const fs::path& assets, const fs::path& keys) {
    // Both conversions are read before anything is written, so that one that cannot be read leaves every file as it
    // was.
    const opencc::SimpleConverter converter{"s2twp.json"}, toSimplified{"t2s.json"};
    // Has to precede the writers, which take the traditional text as it stands. A tw given in the
    // source is kept.
    for (Entry& entry : entries) {
        if (entry.traditional.empty()) entry.traditional = converter.Convert(entry.simplified);
    }
    WriteKeyed(entries, &Entry::english, assets / "Localiza/ENG/Texts.xml");
    WriteKeyed(entries, &Entry::simplified, assets / "Localiza/CHN-Simple/Texts.xml");
    WriteKeyed(entries, &Entry::traditional, assets / "Localiza/CHN-Trad/Texts.xml");
    WriteFile(assets / "Words/Simplified.txt",
              [&](std::ostream& stream) { WriteSimplifiedTable(stream, toSimplified); });
    WriteKeys(entries, keys);
    WriteNumbered(entries, assets / "AssetData/NumberedTexts.xml");
}

}  // namespace

// The handler covers the whole of main, so whatever the readers and writers throw ends as one
// message and exit code 1. Reaching the end of the body returns 0.
int main(int argc, char** argv) try {
    if (argc < 3) throw std::runtime_error{"usage: build-texts SOURCE_FOLDER (OUTPUT_FOLDER KEYS_HEADER | --check)"};
    std::vector<Entry> entries = ReadFolder(argv[1]);
    // Runs before the check of places, so that only the entries that are kept get checked.
    const bool hadRepeats = DropRepeats(entries);
    // Nothing is written unless every text checks.
    if (!CheckPlaces(entries)) return 1;
    // Repeats fail a check but not a build, which goes on with the first entry of each. The exact
    // argument count is tested afterwards, because --check takes no header.
    if (std::string_view{argv[2]} == "--check") return hadRepeats ? 1 : 0;
    if (argc != 4) throw std::runtime_error{"build-texts: name the header of the keys"};
    WriteAll(std::move(entries), argv[2], argv[3]);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
