#pragma once

#include <array>
#include <vector>

#include "playerdata/social/PD_Mail.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"

class Button;
class Image;
class Text;

// A mail, or a match left before its end, in the list on the left.
class MailRow : public Component {
public:
    Part<Text> title, createTime;
    Part<Image> icon;
    Part<SceneObject> tint, mask, light;
    COMPONENT(MailRow, Component, title, createTime, icon, tint, mask, light)
};

// An attachment, or what a match earned.
class RewardEntry : public Component {
public:
    Part<Image> icon;
    Part<Text> text;
    COMPONENT(RewardEntry, Component, icon, text)
};

// The mailbox, where the player reads the server's mails and claims what they carry, and the matches that the player
// left before their end, whose results are fetched here.
class Panel_Mail : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelMail";
    enum Tab { mailTab, recordTab };
    // Between two fetches of one match's result.
    static constexpr float RecordRetrySeconds = 5;

    void Init(Ref<SceneObject> tf_parent) override;
    void PanelShow();

    void Btn_Tab(int tab);
    void Btn_Get();
    void Btn_delateMail();
    void OnMailChance(bool state, int index);

    int Selected() const { return typeIndex == mailTab ? selectMailIndex : selectMRIndex; }

    std::array<Part<SceneObject>, 2> tabOn, tabTint;  // By tab: its mark while shown, and its badge.
    Part<SceneObject> backInMail, backInMR, loadingList, loadingInfo, mrIsGaming;
    Part<SceneObject> mailInfo, mailIsGet, mailEmpty, mrInfo, mrIsGet, mrEmpty;
    Part<MailRow> mailTemplate, mrTemplate;
    Part<RewardEntry> rewardTemplate, mrRewardTemplate;
    Part<Text> txt_infoTitle, txt_infoInfo, txt_mrInfoTitle, txt_mrInfoInfo;
    Part<Button> btn_get, btn_delete;
    Sprite unreadIcon, readIcon;
    COMPONENT(Panel_Mail, UIPanel, tabOn, tabTint, backInMail, backInMR, loadingList, loadingInfo, mrIsGaming, mailInfo,
              mailIsGet, mailEmpty, mrInfo, mrIsGet, mrEmpty, mailTemplate, mrTemplate, rewardTemplate,
              mrRewardTemplate, txt_infoTitle, txt_infoInfo, txt_mrInfoTitle, txt_mrInfoInfo, btn_get, btn_delete,
              unreadIcon, readIcon)

protected:
    void OnClose() override;

private:
    struct MRInfo {
        PlayerData::PD_Mail::GameRecordInfo info;
        bool isGet = false;
        float cheakTime = -RecordRetrySeconds;
        int box = -1;
    };

    void CheakMRShow();
    void Type_Chance();
    void ResetMailList();
    void MailList_Chance(int row);
    void ResetMailInfo(int row);
    void ShowMail(const PlayerData::PD_Mail::MailInfo& mail);
    void MarkClaimed(int row);
    int RowOfMail(int id) const;  // -1 when it is not listed.
    void ResetMRList();
    void MR_Chance(int row);
    void ResetMRInfo();
    void SetMRInfoOne(int row, bool isGet);
    int RowOfRecord(const std::string& ip, int32_t roomId) const;  // -1 when it is not listed.
    void FillRecordRow(MailRow& row, const MRInfo& record);
    std::string RoomTitle(GameRoomType type) const;

    RowList<MailRow> mailRows, mrRows;
    RowList<RewardEntry> rewards, mrRewards;
    std::vector<PlayerData::PD_Mail::MailInfo> mails;
    std::vector<int> mailOrder;  // The holder's index of the mail in each row: the claimed ones come last.
    std::vector<MRInfo> records;
    int typeIndex = mailTab;
    int selectMailIndex = -1;  // A row.
    int selectMRIndex = -1;
    bool isListening = false;
};
