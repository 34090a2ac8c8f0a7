#include "services/share/ShareService.h"

#include "engine/core/AppStatic.h"

namespace ZarnService::Social {

Event<ZarnShareContent>& ShareService::OnBeginShareEvent() {
    static AppStatic<Event<ZarnShareContent>> event;
    return *event;
}

void ShareService::ShareContent(const ZarnShareContent& content, Callback<ShareResponse> done) {
    done({SocialResponseState::Fail, content.platform, {}});
}

ShareServiceMgr& ShareServiceMgr::Instance() {
    static AppStatic<ShareServiceMgr> instance;
    return *instance;
}

}  // namespace ZarnService::Social
