#include <benchmark/benchmark.h>

#include "data/text/ForbiddenWords.h"
#include "engine/core/Strings.h"

namespace {

constexpr int WordCount = 18'600;

// Distinct words of two to six Chinese characters, as in a real list.
std::string GeneratedList() {
    constexpr int Alphabet = 3000;
    std::u32string list;
    for (int word = 0; word < WordCount; ++word) {
        list += {static_cast<char32_t>(U'一' + word % Alphabet), static_cast<char32_t>(U'一' + word / Alphabet)};
        for (int extra = 0; extra < word % 5; ++extra)
            list += static_cast<char32_t>(U'一' + word * 7 % Alphabet + extra);
        list += U'、';
    }
    return ToUtf8(list);
}

// The worst case: a name of full length that contains no word.
void CheckName(benchmark::State& state) {
    ForbiddenWords words{GeneratedList()};
    constexpr std::string_view Name = "农场里最勇敢的那只小小母鸡";
    if (words.FindIn(Name)) state.SkipWithError("the name contains a word");
    for (auto _ : state) benchmark::DoNotOptimize(words.FindIn(Name));
}
BENCHMARK(CheckName)->Unit(benchmark::kMicrosecond);

void BuildWordList(benchmark::State& state) {
    const std::string list = GeneratedList();
    for (auto _ : state) benchmark::DoNotOptimize(ForbiddenWords{list});
}
BENCHMARK(BuildWordList)->Unit(benchmark::kMillisecond);

}  // namespace
