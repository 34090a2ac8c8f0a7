#pragma once

#include <string>
#include <vector>

#include "data/guide/GuideMode.h"

// The texts of the lobby guides and the levels at which features open. Every index is into the beginer texts, and -1
// stands for no text.
class DataBeginer {
public:
    enum class GamePart { ckMatch, powerClip, charLevelUp, playerRead, gameRoom, vs, Count };

    struct LevelOpenInfo {
        int level = 0;
        int openIndex = -1;
        int nextOpenIndex = -1;
        FIELDS(LevelOpenInfo, level, openIndex, nextOpenIndex)
    };

    struct GuideTextInfo {
        GuideMode mode = GuideMode::Undefine;
        std::vector<int> textInt;  // By step.
        FIELDS(GuideTextInfo, mode, textInt)
    };

    struct LevelOpenInfoOut {
        int level = 0;
        std::string openString;
        std::string nextOpenString;
    };

    struct GuideTextInfoOut {
        GuideMode mode = GuideMode::Undefine;
        std::vector<std::string> text;
    };

    static const DataBeginer& Instance();

    // What has no record reads as empty.
    LevelOpenInfoOut GetLevelOpenInfo(int levelNum) const;
    GuideTextInfoOut GetGuideAllTextByMode(GuideMode mode) const;
    std::string GetGuideStepText(GuideMode mode, int step) const;

    // The level as it is shown, counted from 1.
    int GetGamePartOpenLevel(GamePart gp) const;
    // `playerLevel` is that of the level record, counted from 0.
    bool IsGamePartOpen(GamePart gp, int playerLevel) const { return playerLevel >= GetGamePartOpenLevel(gp) - 1; }
    // The notice on a locked entry.
    std::string GetGPOpenString(int level, bool onTwoLines) const;

    std::vector<LevelOpenInfo> list_levelOpen;
    std::vector<GuideTextInfo> list_guideText;
    std::vector<int> list_gpOpen;  // By GamePart.
    FIELDS(DataBeginer, list_levelOpen, list_guideText, list_gpOpen)
};
