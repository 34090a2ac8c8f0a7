#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "data/records/UserDailyBox.h"
#include "playerdata/Holder.h"

namespace PlayerData {

// The daily boxes: each finished match adds one, and they are opened in turn. `account` is only handed back.
class PD_UserDailyBox : public Holder {
public:
    static constexpr const char* FileName = "dailiBox.txt";

    static Ref<PD_UserDailyBox> Instance();
    // A box has been opened offline; carries how many of the day's are open.
    static Event<int>& OnDailiBoxAwardEvent();

    const UserDailyBox& UserData() const { return userData; }
    // Answers inside the call when today's record is loaded.
    void CheckDailiBoxData(const std::string& account, UserDailiBoxCallBack done, bool forceLoad = false);
    void AddDailiBox(const std::string& account, uint8_t box, UserDailiBoxCallBack done);
    // The caller grants the coins.
    void OpenDailiBox(const std::string& account, UserDailiBoxCallBack done, bool viewAD = false);
    // The bonus for an ad on box `day`, from 0 to 4.
    void GetADBonus(int day, Callback<std::vector<BoxClipInfo>, std::string> done);
    // Adds the match's box, and asks a silent backend again until it answers, unless the day's boxes, read back, show
    // that the send whose answer never came added it.
    void OnGameLevelEnd();
    void UseServerData(bool value);

    // A developer's switch: B pressed with C reloads the record, and with D adds a box.
    bool developerKeys = false;

    COMPONENT(PD_UserDailyBox, Holder)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    Routine IsNeedReload();
    void ReadDeveloperKeys();
    void AddMatchBox();
    void ConfirmMatchBox(const UserDailyBox& before, int readsLeft = MostSends);
    void OnRelinked();
    void LoadLocal();
    void SaveLocal() const;

    UserDailyBox userData;
    bool isLoaded = false;  // `userData` is today's record.
    // The record before a match's box whose add went unanswered and whose read-back waits for a sign-in.
    std::optional<UserDailyBox> unconfirmedBox;
};

}  // namespace PlayerData
