#include "services/ZarnZuvManager.h"

#include "services/Analytics_Zarn.h"

ZarnZuvManager& ZarnZuvManager::Instance() {
    static AppStatic<ZarnZuvManager> instance;
    return *instance;
}

Event<std::optional<Zuv::AdFinishResult>, bool>& ZarnZuvManager::OnVideoADFinishEvent() {
    static AppStatic<Event<std::optional<Zuv::AdFinishResult>, bool>> event;
    return *event;
}

void ZarnZuvManager::WatchAD(AdCallback done, ZarnADType placement) {
    Analytics_Zarn& analytics = Analytics_Zarn::Instance();
    analytics.Analytics_ClickADBtn(placement);
    analytics.Analytics_ADFinishState(std::nullopt, false);
    done(std::nullopt, false);
    OnVideoADFinishEvent()(std::nullopt, false);
    analytics.Analytics_AD(placement);
}
