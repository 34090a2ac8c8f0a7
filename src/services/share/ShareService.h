#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Texture.h"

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

namespace ZarnService::Social {

enum class ShareLocaltion { ShareBox, DailiQuest };
enum class SocialResponseState { Begin, Success, Fail, Cancel };

struct ZarnShareContent {
    TexturePtr picture;
    std::string title;
    std::string url;
    ShareLocaltion location = ShareLocaltion::ShareBox;
    ZarnSocialType platform = ZarnSocialType::Undefine;
};

struct ShareResponse {
    SocialResponseState respone = SocialResponseState::Fail;
    ZarnSocialType socialType = ZarnSocialType::Undefine;
    std::string extraData;
};

// Shares a picture. This base is the service of a device without any share target.
class ShareService {
public:
    virtual ~ShareService() = default;

    static Event<ZarnShareContent>& OnBeginShareEvent();

    virtual bool IsSocailTypeAvailable(ZarnSocialType /*target*/) const { return false; }
    virtual bool CanPresentShareBox() { return false; }
    virtual void ShareContent(const ZarnShareContent& content, Callback<ShareResponse> done);
};

class ShareServiceMgr {
public:
    static ShareServiceMgr& Instance();

    ShareService* Service() const { return service.get(); }

private:
    std::unique_ptr<ShareService> service = std::make_unique<ShareService>();
};

}  // namespace ZarnService::Social
