#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct BoxClipInfo;

// The pictures and captions that many screens share.
class DataUI {
public:
    enum class CKState { normal, hook, dead, outDoor };
    enum class SInfoType { hook, helping, beHelp, curing, beCure, superOpen, repair, playerSkill, muRun, muUp };
    enum class SpriteType { goldBox, dayBox };

    struct GoldBoxInfo {
        Sprite back, icon, iconBig, iconOpen, btnImage, frameImage;
        FIELDS(GoldBoxInfo, back, icon, iconBig, iconOpen, btnImage, frameImage)
    };

    struct DayBoxInfo {
        Sprite back, icon, iconOpen;
        Color greyColor;
        Sprite ADBoxSpr;
        bool greyMat = true;  // Whether a box that cannot be claimed is drawn in grey.
        FIELDS(DayBoxInfo, back, icon, iconOpen, greyColor, ADBoxSpr, greyMat)
    };

    struct SexInfo {
        Sprite icon;
        Color color;
        FIELDS(SexInfo, icon, color)
    };

    struct TalentInfo {
        Sprite back, level;
        FIELDS(TalentInfo, back, level)
    };

    struct TokenIcon {
        Sprite miniSize, defSize;
        FIELDS(TokenIcon, miniSize, defSize)
    };

    // How a reward or a cost is shown.
    struct ClipInfo {
        Sprite spr;
        std::string title;
        std::string num;
    };

    // The captions are in the current language whenever this returns.
    static DataUI& Instance();
    // Builds the captions unless isInit is set.
    void Init();

    std::string GetCkState(int index);
    std::string GetSInfo(SInfoType type);
    const GoldBoxInfo& GetBoxInfoWithBoxType(int boxType) const;
    const DayBoxInfo& GetDayBoxUIInfo(int day) const;
    const SexInfo& GetSexInfoByType(int type) const;
    Sprite GetCharLevelIcon(CharGroupType gType, int num) const;
    Sprite GetLevelUpSpr(int state) const;
    Sprite GetShareTexture();
    bool CheakCharIsNew(int charId) const;
    int CheakHaveCharNew() const;
    const std::vector<int>& GetAllCharNew() const { return charNew; }
    // Empty for a place that has no badge.
    Sprite GetLeaderSprite(int rank) const;
    // Empty for an entry that has no look of its own.
    ClipInfo GetClipUIInfo(const BoxClipInfo& clip);

    inline static AppStatic<bool> isInit;

    std::vector<std::string> ckStateString;
    std::vector<std::string> sInfoString;       // By SInfoType.
    std::vector<std::string> loginTitleString;  // By LoginType.
    std::vector<std::string> coinString;        // Coin, ruby, ad coin, cash.
    std::vector<std::string> groupString;       // By CharGroupType.
    std::vector<std::string> skinString;        // By SkinType.

    std::vector<GoldBoxInfo> list_goldBox;  // An empty cell, the kinds 0 to 4, then two looks of other boxes.
    GoldBoxInfo emptyGoldBox, guideBox01, guideBox02;
    std::vector<DayBoxInfo> list_dayBox;
    std::vector<SexInfo> list_sex;
    std::vector<TalentInfo> list_talentBack;           // By a talent's group.
    std::vector<Sprite> list_clLMIcon, list_clCKIcon;  // By character level.
    std::vector<Sprite> list_levelUp;
    Sprite spr_btnBack;
    std::vector<Sprite> spr_netState;
    TokenIcon coinIcon, rubyIcon, adCoinIcon, rmbIcon;
    std::vector<Sprite> ThirdIcon;  // By LoginType.
    std::vector<Sprite> list_lmDogState, list_ckMainBtn, list_newPlay;
    std::vector<int> charNew{static_cast<int>(CharType::muscle)};
    std::vector<Sprite> leaderSprs;
    FIELDS(DataUI, list_goldBox, emptyGoldBox, guideBox01, guideBox02, list_dayBox, list_sex, list_talentBack,
           list_clLMIcon, list_clCKIcon, list_levelUp, spr_btnBack, spr_netState, coinIcon, rubyIcon, adCoinIcon,
           rmbIcon, ThirdIcon, list_lmDogState, list_ckMainBtn, list_newPlay, charNew, leaderSprs)

private:
    ClipInfo DescribeCurrency(int id, int count) const;
    ClipInfo DescribeSkin(SkinType type, int index) const;

    Sprite tex_share;
};
