#pragma once

#include <array>
#include <string>
#include <vector>

#include "playerdata/SubHolder.h"

struct Announcement;
struct FirstPage;

namespace PlayerData {

// What the backend says about the service, its bulletins, and the two gates to online matchmaking: the star level and
// the lock that follows dropping out.
class PD_System : public SubHolder {
public:
    static constexpr const char* STARLEVEL = "STARLEVEL";
    static constexpr const char* ROOMLOCK = "ROOMLOCK";
    static constexpr int MaxStarLevel = 10;

    struct BulletinInfo {
        std::string title, createTime, info;
    };

    struct LiveLookInfo {
        std::string liveName, url;
    };

    enum class DeviceOrientation { LandscapeLeft, LandscapeRight };
    struct ScreenInfo {
        DeviceOrientation buttonRight = DeviceOrientation::LandscapeLeft;
        int liuhai = 0;  // The size of the screen's notch.
    };

    // The configuration. False after a time-out, which keeps the values. With `aheadOfLine` it is asked at once, not
    // after the requests asked before it: the road before the sign-in asks so, for a request of an earlier link that
    // was lost would hold the line until its time-out.
    void Net_GetSystemInfo(Callback<bool> done, bool aheadOfLine = false);
    // 1 open, 2 open to developers, 0 closed. Index 2 asks for the second state.
    int GetServerState(int index) const { return index == 2 ? serverState2 : serverState; }
    int GetLocalMatchDelay() const { return toLocalMatchDelay; }
    const std::string& GetThreeAd() const { return threeAd; }
    const std::string& GetShareBox() const { return shareBox; }
    const std::string& GetDayBoxAd() const { return dayBoxAd; }
    const std::string& GetBattleTime() const { return battletime; }
    float GetGameEndAd() const { return gameEndAd; }

    int GetStarLevel() const { return starLevel; }
    bool CheakStarLevelCanNet() const { return starLevel >= starLevelNum; }
    void SetStarLevelAdd(int delta);
    void SetStarLevelToNum(int value);

    // Set from the start of matchmaking until the player confirms a match or backs out.
    void SetInRoom(bool isIn);
    bool CheakInRoom() const { return inMatch; }
    // The player has dropped out: starts the next longer lock.
    void RoomLockUpdate();
    bool CheakCanRoom() const { return lockTime <= 0; }
    float GetRoomTime() const { return lockTime; }

    // Answers without waiting for the picture.
    void Net_GetGameBulletin(Callback<> done);
    // Those that exist in the current language.
    std::vector<BulletinInfo> GetGameBulletin() const;
    int GetGameBulletinCount() const { return Count(GetGameBulletin()); }
    // Whether picture `faceImageId` is in the cache.
    bool GetFaceImageState() const { return faceImageIsLoad && faceImageId != NoPicture; }

    // Downloads a picture. All downloads go through here, since the backend serves one at a time.
    void Net_GetPicture(int number, Callback<FirstPage> done);

    const std::vector<LiveLookInfo>& Net_GetLiveLook(Callback<std::vector<LiveLookInfo>> done);
    const std::vector<LiveLookInfo>& GetLiveLook() const { return list_liveLook; }

    // A window neither turns over nor has a notch.
    ScreenInfo GetScreenInfo() const { return {}; }
    bool CheakIsLiuhai() const { return false; }

    static constexpr int NoPicture = -1;
    int faceImageId = NoPicture;
    bool levelIsUnlink = false;  // The player dropped out of the match or joined it too late.

    COMPONENT(PD_System, SubHolder)

protected:
    void OnInit() override;
    void OnStep() override;
    void OnDestroy() override;

private:
    static constexpr int LanguageCount = 3;

    bool TakeSystemInfo(const std::string& answer);
    void ReadSetting(const std::string& key, const std::string& value);
    void GetRoomLock();
    void SaveRoomLock() const;
    void TakeBulletins(const std::vector<Announcement>& announcements);
    void FetchFaceImage();

    int starLevelNum = -1;
    int toLocalMatchDelay = 5;
    int serverState = 1;
    int serverState2 = 1;
    std::string threeAd = "48,80,60,40,20,0";
    std::string shareBox = "48,80,60,40,20,0";
    float gameEndAd = 8.5f;
    std::string dayBoxAd = "10101";
    std::string battletime;

    int starLevel = 0;
    DateTime lockLast;
    int lockNum = -1;
    DateTime inMatchLast;
    bool inMatch = false;
    float lockTime = 0;

    std::vector<std::array<BulletinInfo, LanguageCount>> gameBulletin;
    bool faceImageIsLoad = false;
    std::vector<LiveLookInfo> list_liveLook;
};

}  // namespace PlayerData
