#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// An ordered list of words, and the searches for them in a text.
class ForbiddenWords {
public:
    // The words are separated by ideographic commas and line breaks. Blanks and repeats are dropped.
    explicit ForbiddenWords(std::string_view source);

    // The first word of the list that the text contains. It moves to the front, where the next search begins.
    std::optional<std::string> FindIn(std::string_view text);
    // Masks in list order, with one mask for each UTF-16 unit.
    std::string Mask(std::string text, char16_t mask) const;

private:
    // The words that the text contains, as pieces of it, in the order of the text.
    std::vector<std::string_view> WordsIn(std::string_view text) const;

    std::vector<std::string> words;              // In list order.
    std::unordered_set<std::string> dictionary;  // The same words, to ask a piece of text whether it is one.
    std::vector<size_t> lengths;                 // Every length in bytes that a word has, ascending.
};
