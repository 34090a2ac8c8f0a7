#include "data/text/ForbiddenWords.h"

#include <algorithm>

#include "engine/core/Containers.h"
#include "engine/core/Strings.h"

ForbiddenWords::ForbiddenWords(std::string_view source) {
    for (const std::string& line : Split(Replace(source, "\r", ""), '\n')) {
        for (std::string& word : Split(line, "、")) {
            if (word.empty() || word == " " || !dictionary.insert(word).second) continue;
            lengths.push_back(word.size());
            words.push_back(std::move(word));
        }
    }
    std::ranges::sort(lengths);
    lengths.erase(std::ranges::unique(lengths).begin(), lengths.end());
}

// A text is far shorter than the list, so its pieces are looked up in the dictionary.
std::vector<std::string_view> ForbiddenWords::WordsIn(std::string_view text) const {
    std::vector<std::string_view> contained;
    std::string piece;
    for (size_t start = 0; start < text.size(); ++start) {
        for (const size_t length : lengths) {
            if (length > text.size() - start) break;
            piece.assign(text.substr(start, length));
            if (dictionary.contains(piece)) contained.push_back(text.substr(start, length));
        }
    }
    return contained;
}

// The list is walked only for a text that holds a word, to find the one that comes first.
std::optional<std::string> ForbiddenWords::FindIn(std::string_view text) {
    const std::vector<std::string_view> contained = WordsIn(text);
    if (contained.empty()) return std::nullopt;
    const auto found =
        std::ranges::find_if(words, [&](const std::string& word) { return IndexOf(contained, word) >= 0; });
    std::rotate(words.begin(), found, found + 1);
    return words.front();
}

// Once a word is masked, the masks may join what is left into another word, so then the whole list is walked.
std::string ForbiddenWords::Mask(std::string text, char16_t mask) const {
    if (WordsIn(text).empty()) return text;
    for (const std::string& word : words) {
        if (Contains(text, word)) text = Replace(text, word, ToUtf8(std::u16string(Utf16Length(word), mask)));
    }
    return text;
}
