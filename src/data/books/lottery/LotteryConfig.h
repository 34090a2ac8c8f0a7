#pragma once

#include <string>
#include <string_view>
#include <vector>

// The prize catalogue of a lottery. Its files lie in the data folder.
class LotteryConfig {
public:
    static constexpr const char* testFilePath = "LotteryRateStore.xml";

    // A missing or malformed file throws ContentError and changes nothing.
    void LoadDataFromXML(const std::string& fileName);
    // Answers whether the file was written.
    bool Write2XMLFile(std::string_view fileName, const std::string& version) const;

    int GetRate(int category, int idx) const { return rateStore.at(category).at(idx); }

    std::vector<std::vector<int>> rateStore;  // The rate class of each prize, by category.
};
