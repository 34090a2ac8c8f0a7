#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/GManager.h"
#include "playerdata/SubHolder.h"

struct PlayerSettlement;
struct T_MailBox;

namespace PlayerData {

// The mailbox, and the online matches that the player left before their end and whose results are still to be fetched.
class PD_Mail : public SubHolder {
public:
    static constexpr const char* MAIL = "MAIL";
    static constexpr const char* GAMERECORD = "GAMERECORD";

    // The kinds of OnMailChance.
    static constexpr int MailKind = 0, GameRecordKind = 1;

    struct MailDetail {
        int id = 0;
        int64_t createTimeTick = 0;  // 0 for a mail restored from the preferences.
        std::string info;
        std::vector<std::array<int, 3>> reward;  // The kind, id and count of each attachment.
    };

    struct MailInfo {
        bool infoIsOk = false;     // `detail` is loaded.
        bool rewardIsGet = false;  // The attachments have been taken.
        int id = 0;
        std::string createTime;
        std::string title;
        MailDetail detail;
    };

    struct GameRecordInfo {
        std::string ip;
        int32_t roomId = 0;
        uint32_t roomTime = 0;  // Not stored.
        int64_t tick = 0;       // When the record was made.
        GameRoomType roomType{};
        // The player's result, once fetched.
        int group = 0;
        CharType charType{};
        int isWin = 0;
        int coin = 0;
        float score = 0;
    };

    // Asks the server again every five minutes.
    void Net_GetMailList(Callback<std::vector<MailInfo>> done);
    void CheakNewMail();
    // Answers an empty mail when it cannot be read.
    void Net_GetMailInfo(int id, Callback<MailInfo> done);
    // Grants the attachments, after the answer.
    void Net_GetMailReward(int id, Callback<bool> done);
    // These take a position in the mailbox. Only a mail that is marked as taken can be deleted.
    void SetMailOneToSave(int index);
    bool DeleteMailOne(int index);
    int GetListMailIndex(int id) const;  // -1 when absent.

    void AddGameRecord(const std::string& ip, int32_t roomId, uint32_t roomTime, GameRoomType roomType);
    const std::vector<GameRecordInfo>& GetNeedShowGR() const { return list_gameRecord; }
    // Answers "ok" and forgets the match, or "no" and keeps it for another try.
    void Net_GetGameRecordInfo(const std::string& ip, int32_t roomId, uint32_t roomTime,
                               Callback<GameRecordInfo, std::string> done);
    void RemoveGameRecord(const std::string& ip, int32_t roomId);

    // Whether anything of that kind waits for the player.
    Event<bool, int> OnMailChance;

    COMPONENT(PD_Mail, SubHolder)

protected:
    void OnInit() override;
    void OnStep() override;
    void OnDestroy() override;

private:
    static constexpr float FirstListSeconds = 5;

    void SetMailList(const std::string& text);
    void RestoreTakenMail();
    void MailBoxToDetail(const T_MailBox& body);
    void SetMailOneReward(int index);
    void SaveMailToLocal() const;

    void GetLocalGameRecord();
    void SaveGameRecordToLocal() const;
    bool FillInResult(GameRecordInfo& record, const std::vector<PlayerSettlement>& players) const;

    std::vector<MailInfo> list_mail;
    OrderedMap<int, MailDetail> list_mailDetail;  // Every body loaded in this run.
    bool isBuilt = false;                         // Before that, a save would lose the stored mail.
    float mailListTime = 0;                       // Until the list is due.
    bool isCheak = false;

    std::vector<GameRecordInfo> list_gameRecord;
    float grCheakTime = 0;
};

}  // namespace PlayerData
