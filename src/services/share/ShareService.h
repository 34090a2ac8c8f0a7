#pragma once

// The game's sharing. A screen builds a ZarnShareContent and hands it to the current service, which writes the picture
// as a PNG, asks the framework's social manager to post it and answers with a ShareResponse. Every share is booked in
// "ShareRecord.txt" (one line a frame), and the share-box offer is decided from those bookings.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "sdk/core/JsonHelper.h"

enum class ZarnSocialType {
    Undefine = -1,
    SinaWeibo = 1,
    QZone = 6,
    Facebook = 10,
    Twitter = 11,
    WeChat = 22,
    WeChatMoments = 23,
    QQ = 24,
    TembrelForum = 1000,
};
ENUM_NAMES(ZarnSocialType, Undefine, SinaWeibo, QZone, Facebook, Twitter, WeChat, WeChatMoments, QQ, TembrelForum)

namespace ZarnService::Social {

enum class ServiceEnum { Invaild, NULL_, ZUV };
enum class ShareLocaltion { ShareBox, DailiQuest, undefine };
ENUM_NAMES(ShareLocaltion, ShareBox, DailiQuest, undefine)
enum class SocialResponseState { Begin, Success, Fail, Cancel };
ENUM_NAMES(SocialResponseState, Begin, Success, Fail, Cancel)

struct ZarnShareContent {
    ShareLocaltion localtion = ShareLocaltion::ShareBox;
    Bitmap shareImg;
    std::string imagePath;  // Set by the service to the PNG it wrote.
    std::string title;
    std::string sit;
    std::string url;
    ZarnSocialType socialType = ZarnSocialType::Undefine;
};

struct ShareResponse {
    SocialResponseState respone = SocialResponseState::Fail;
    ZarnSocialType socialType = ZarnSocialType::Undefine;
    Zuv::Table extraData;
};

// A share's booking: 0 started, 1 success, 2 failure, 3 begun by the SDK, 4 cancelled.
struct ShareLogInfo {
    int32_t eventType = 0;
    ShareLocaltion localtion = ShareLocaltion::ShareBox;
    DateTime dt;

    ShareLogInfo(int32_t eventType, ShareLocaltion localtion);
    // Throws FormatError for a line that is not "date,location,event".
    explicit ShareLogInfo(std::string_view line);
    std::string Serializa() const;
};

// The plain service: it shares nothing and answers Success.
class ShareService {
public:
    static constexpr const char* RecordFile = "ShareRecord.txt";
    static constexpr const char* DefaultShareBox = "48,80,60,40,20,0";

    virtual ~ShareService() = default;

    static Event<ZarnShareContent>& OnBeginShareEvent();
    static Event<ZarnShareContent, ShareResponse>& OnShareEvent();

    virtual bool IsEnable() const { return false; }
    virtual void Init(std::function<void(const std::string&)> done);
    virtual void ShareContent(ZarnShareContent content, Callback<ShareResponse> done);
    bool IsSocailTypeAvailable(ZarnSocialType target) { return IsSocailTypeAvailableKer(target); }

    // Whether the share-box offer shows, by the setting text (window in hours, then rates in percent).
    bool CanPresentShareBox(std::string_view shareBoxSetting = DefaultShareBox);
    // Writes the oldest booking not yet in the file; called once a frame.
    void ProcessShareLog();
    void SaveShareLog(const ShareLogInfo& info) { todoLogList.push_back(info); }
    std::vector<ShareLogInfo> SplitShareLog(DateTime from, const std::vector<int32_t>& types, int locationMask) const;
    const std::vector<ShareLogInfo>& DoneLog() const { return doneLogList; }

protected:
    virtual bool IsSocailTypeAvailableKer(ZarnSocialType /*target*/) { return true; }
    void LoadShareLog();
    void LoadShareBoxConfig(std::string_view setting);

    std::deque<ShareLogInfo> todoLogList;
    std::vector<ShareLogInfo> doneLogList;
    std::vector<float> shareBoxRate{80, 60, 40, 20, 0};
    double shareBoxSplitHours = 48;
};

// Shares through the framework's social manager.
class ZuvShareService : public ShareService {
public:
    bool IsEnable() const override { return true; }
    void Init(std::function<void(const std::string&)> done) override;
    void ShareContent(ZarnShareContent content, Callback<ShareResponse> done) override;

    // Whether the profile marked the device as one whose Facebook share never answers; the app wires it in.
    static std::function<bool()>& IsIOS13Device();

protected:
    bool IsSocailTypeAvailableKer(ZarnSocialType target) override;
};

class ShareServiceMgr : public Component {
public:
    static ShareServiceMgr& Instance();

    ShareService* Service() const { return mService.get(); }
    void InitService(ServiceEnum kind, std::function<void(ShareService*, const std::string&)> done = {});

    COMPONENT(ShareServiceMgr, Component)

protected:
    void OnStep() override;

private:
    ServiceEnum serviceEnum = ServiceEnum::Invaild;
    std::unique_ptr<ShareService> mService;
};

}  // namespace ZarnService::Social
