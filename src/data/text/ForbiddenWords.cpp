#include "data/text/ForbiddenWords.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Strings.h"

ForbiddenWords::ForbiddenWords(std::string_view source) {
    std::unordered_set<std::string> seen;
    for (const std::string& line : Split(Replace(source, "\r", ""), '\n')) {
        for (std::string& word : Split(line, "、")) {
            if (!word.empty() && word != " " && seen.insert(word).second) words.push_back(std::move(word));
        }
    }
}

std::optional<std::string> ForbiddenWords::FindIn(std::string_view text) {
    const auto found = std::ranges::find_if(words, [text](const std::string& word) { return Contains(text, word); });
    if (found == words.end()) return std::nullopt;
    std::rotate(words.begin(), found, found + 1);
    return words.front();
}

std::string ForbiddenWords::Mask(std::string text, char16_t mask) const {
    for (const std::string& word : words) {
        if (Contains(text, word)) text = Replace(text, word, ToUtf8(std::u16string(Utf16Length(word), mask)));
    }
    return text;
}
