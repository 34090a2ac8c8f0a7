#pragma once

#include <string>
#include <string_view>

// Checks of what players type, and the filter of forbidden words. Main thread only.
namespace StringExtension {

// None of the checks trims its text, but each lets one final line feed pass.
bool isNameFormat(std::string_view text);     // 1 to 13 Chinese characters, Latin letters, digits or '|'.
bool isPresentFormat(std::string_view text);  // Up to 64 Chinese characters, digits or '|'.
bool isEmailFormat(std::string_view text);
bool isPasswordFormat(std::string_view text);  // 6 to 18 Latin letters or digits.
bool isNumberFormat(std::string_view text);    // Digits only, or nothing.
bool IsMatchChinese(std::string_view text);    // Exactly one Chinese character.
bool IsMatchChinese(char32_t character);

// Words are matched exactly, case included. stopWord is the word found, or empty.
bool hasForbidWord(std::string_view content, std::string& stopWord);
bool hasForbidWord(std::string_view content);
// Keeps the text's length in UTF-16 units.
std::string ReplaceForbidWord(std::string_view vIn, char16_t replaceChar, bool toSimpleCHN);
std::string ToSimpleCHN(std::string_view vIn);

// Starts building the word list in the background, once. A check that comes first builds the list itself.
void CreatForbidWordsDec();
void CreatForbidWordList();
void CreatSimpleTable();

}  // namespace StringExtension
