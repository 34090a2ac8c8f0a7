/*
 * Checks typed text against sets of accepted characters, and finds or masks forbidden words. The
 * format checks decode UTF-8 into code points, so their limits count characters and not bytes. The
 * word functions work on one shared list and the conversion on one shared table, each read from
 * resources when first needed. CreatForbidWordsDec can read the list ahead of time in the
 * background. It touches the shared state only before that work starts and in the step it posts
 * afterwards.
 */
#include "data/text/StringExtension.h"

#include <algorithm>
#include <locale>
#include <memory>
#include <unordered_map>

#include "data/text/ForbiddenWords.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Threads.h"
#include "engine/storage/Resources.h"

namespace StringExtension {
namespace {

struct State {
    // Set by the first request for a background build and cleared only when that build fails, so
    // that a later request can try again.
    bool buildQueued = false;
    // Null until a build succeeds. Shared ownership lets the posted closure carry the finished
    // list over to this state.
    std::shared_ptr<ForbiddenWords> stopWordList;
    // Without a value until the file has been read. A table that was read but came out empty still
    // counts as read.
    std::optional<std::unordered_map<char32_t, char32_t>> chParseTable;  // Traditional to simplified.
};
AppStatic<State> state;

// The path has no extension. A missing file becomes a ContentError such as "Words/Forbidden.txt:0:
// no such file".
std::string LoadRequired(std::string_view path) {
    if (auto text = Resources::LoadText(path)) return std::move(*text);
    throw ContentError{Format("{0}.txt:0: no such file", path)};
}

// Leaves the shared state alone, which is what allows it to run in the background. The caller
// stores the result.
std::shared_ptr<ForbiddenWords> LoadWords() {
    return std::make_shared<ForbiddenWords>(LoadRequired("Words/Forbidden"));
}

// Builds the list on the spot when none has arrived yet, so the first call may read a file and may
// throw ContentError. Don't keep the reference: a background build that finishes later replaces
// the list it points into.
ForbiddenWords& Words() {
    if (!state->stopWordList) CreatForbidWordList();
    return *state->stopWordList;
}

// ASCII digits only. Full-width digits fail.
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool IsLatinOrDigit(char32_t c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Classifies by a fixed Unicode locale and not the global one, so the answer doesn't change with
// the system's language. The locale is made once, at the first call.
bool Is(std::ctype_base::mask kind, char32_t c) {
    static const std::locale unicode{"C.UTF-8"};
    return std::use_facet<std::ctype<wchar_t>>(unicode).is(kind, static_cast<wchar_t>(c));
}

// A letter or digit of any script, a combining accent or the underscore.
bool IsWordCharacter(char32_t c) {
    // The accents are tested by their range because a combining mark need not be classed as a
    // letter. An "e" followed by U+0301 is therefore two accepted characters.
    return c == '_' || (c >= U'\u0300' && c <= U'\u036F') || Is(std::ctype_base::alnum, c);
}

// Both bounds are inclusive and count code points. An empty text passes when minLength is 0, since
// there is no character to refuse.
template <class Predicate>
bool IsRun(std::u32string_view text, size_t minLength, size_t maxLength, Predicate accepts) {
    return text.size() >= minLength && text.size() <= maxLength && std::ranges::all_of(text, accepts);
}

template <class Predicate>
bool IsLine(std::string_view text, size_t minLength, size_t maxLength, Predicate accepts) {
    // The line feed goes before the characters are counted, so "abc123" with one line feed still
    // has length 6. A second line feed stays and is refused by each predicate used here.
    if (text.ends_with('\n')) text.remove_suffix(1);
    return IsRun(ToUtf32(text), minLength, maxLength, accepts);
}

// An empty text fails. This is how the address check refuses two dots in a row.
bool IsWord(std::string_view text) {
    return IsRun(ToUtf32(text), 1, SIZE_MAX, IsWordCharacter);
}

// Works on code points, so that wide spaces such as U+3000 are removed whole and not byte by byte.
std::string TrimUnicode(std::string_view text) {
    std::u32string characters = ToUtf32(text);
    const auto isSpace = [](char32_t c) { return Is(std::ctype_base::space, c); };
    while (!characters.empty() && isSpace(characters.back())) characters.pop_back();
    // For a text of nothing but spaces the string is already empty here, and the erased range is
    // empty too.
    characters.erase(characters.begin(), std::ranges::find_if_not(characters, isSpace));
    return ToUtf8(characters);
}

}  // namespace

// Both ends belong to the range. Ideographs outside it, such as those of the extension blocks, are
// not accepted, and the name and present checks inherit that limit.
bool IsMatchChinese(char32_t character) {
    return character >= U'\u4E00' && character <= U'\u9FA5';
}

// One character means one code point, although it takes three bytes in UTF-8. The lambda picks the
// char32_t overload, which the bare name would leave ambiguous.
bool IsMatchChinese(std::string_view text) {
    return IsLine(text, 1, 1, [](char32_t c) { return IsMatchChinese(c); });
}

// The limit of 13 characters can mean 39 bytes when all of them are Chinese. An empty name fails.
bool isNameFormat(std::string_view text) {
    return IsLine(text, 1, 13, [](char32_t c) { return IsMatchChinese(c) || IsLatinOrDigit(c) || c == '|'; });
}

// Unlike a name, this may be empty and may not hold Latin letters: "3" passes and "3a" fails.
bool isPresentFormat(std::string_view text) {
    return IsLine(text, 0, 64, [](char32_t c) { return IsMatchChinese(c) || IsDigit(c) || c == '|'; });
}

// Spaces, punctuation and letters outside ASCII are refused at any length.
bool isPasswordFormat(std::string_view text) {
    return IsLine(text, 6, 18, IsLatinOrDigit);
}

// There is no upper limit on the length, so a caller that converts the text must expect both an
// empty text and a number too large for its type.
bool isNumberFormat(std::string_view text) {
    return IsLine(text, 0, SIZE_MAX, IsDigit);
}

bool isEmailFormat(std::string_view text) {
    const std::vector<std::string> halves = Split(TrimUnicode(text), '@');
    // No '@' gives one piece and two give three, so both are refused here.
    if (halves.size() != 2) return false;
    const std::vector<std::string> user = Split(halves[0], '.');
    const std::vector<std::string> domain = Split(halves[1], '.');
    return IsRun(ToUtf32(user[0]), 1, SIZE_MAX, [](char32_t c) { return IsLatinOrDigit(c) || c == '_' || c == '-'; }) &&
           std::all_of(user.begin() + 1, user.end(), IsWord) && domain.size() >= 2 &&
           std::ranges::all_of(domain, IsWord) && IsRun(ToUtf32(domain.back()), 2, 5, IsWordCharacter);
}

// Overwrites stopWord even when nothing is found. Empty can stand for "none" because the list
// never holds an empty word. The search moves the word it finds to the front of the shared list,
// which also changes the order in which later masking goes.
bool hasForbidWord(std::string_view content, std::string& stopWord) {
    stopWord = Words().FindIn(content).value_or("");
    return !stopWord.empty();
}

// Reorders the shared list just as the other overload does.
bool hasForbidWord(std::string_view content) {
    return Words().FindIn(content).has_value();
}

// With toSimpleCHN the whole text is converted before the search, so the result is in simplified
// characters even where nothing was masked.
std::string ReplaceForbidWord(std::string_view vIn, char16_t replaceChar, bool toSimpleCHN) {
    // Returns before Words() is called, so an empty text never causes the list to be built.
    if (vIn.empty()) return {};
    return Words().Mask(toSimpleCHN ? ToSimpleCHN(vIn) : std::string{vIn}, replaceChar);
}

// Replaces one code point by one, so the number of characters stays the same. Characters that are
// not in the table are kept as they are.
std::string ToSimpleCHN(std::string_view vIn) {
    if (!state->chParseTable) CreatSimpleTable();
    std::u32string text = ToUtf32(vIn);
    for (char32_t& character : text) {
        const auto found = state->chParseTable->find(character);
        if (found != state->chParseTable->end()) character = found->second;
    }
    return ToUtf8(text);
}

void CreatForbidWordsDec() {
    // The exchange returns the old value: the first call sees false and goes on, while later ones
    // see true and leave.
    if (std::exchange(state->buildQueued, true)) return;
    Threads::RunInBackground([] {
        // Stays null when loading fails, and that is how the posted step tells failure from
        // success.
        std::shared_ptr<ForbiddenWords> words;
        Log::Guarded("the list of forbidden words", [&] { words = LoadWords(); });
        Threads::Post([words] {
            if (words) {
                // This also replaces a list that a check has built in the meantime. The words are
                // the same, but the order starts again from that of the file.
                state->stopWordList = words;
            } else {
                state->buildQueued = false;
            }
        });
    });
}

// Reads on the calling thread and replaces the list in use. If loading throws, the assignment is
// not reached and the earlier list remains.
void CreatForbidWordList() {
    state->stopWordList = LoadWords();
}

// The build makes the file: each line is a traditional character and its simplified form.
void CreatSimpleTable() {
    // Filled as a local and moved into the state at the end, so a failed read leaves the table
    // unset and the next conversion tries again.
    std::unordered_map<char32_t, char32_t> table;
    for (const std::string& line : Split(LoadRequired("Words/Simplified"), '\n')) {
        const std::u32string pair = ToUtf32(line);
        // Lines that are not exactly two code points, such as a blank last line, are skipped. For
        // a repeated character the first line wins.
        if (pair.size() == 2) table.emplace(pair[0], pair[1]);
    }
    state->chParseTable = std::move(table);
}

}  // namespace StringExtension
