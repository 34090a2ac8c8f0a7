#include "playerdata/GuideHelper.h"

#include "backend/DBClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

namespace {

int32_t BitOf(GuideMode guide) {
    return static_cast<int32_t>(1u << static_cast<uint32_t>(guide) % 32);
}

}  // namespace

DEFINE_COMPONENT(GuideHelper)

Ref<GuideHelper> GuideHelper::Instance() {
    return Scene::FindOrCreate<GuideHelper>("GuideHelper");
}

Event<GuideMode>& GuideHelper::OnCompleteGuideEvent() {
    static AppStatic<Event<GuideMode>> event;
    return *event;
}

void GuideHelper::OnCreate() {
    dBClient = Scene::Find<DBClient>();
}

void GuideHelper::OnStep() {
    // One upload at a time: the backend would hand the first one's answer to the second and forget the first.
    if (uploadingTo || !std::exchange(isSGModity, false)) return;
    Log::Info("Comit GuideState");
    uploadingTo = dBClient;
    UploadGuideState({this, [this](bool isAccepted) {
                          uploadingTo = {};
                          Log::Info("Comit GuideState ret{}", ToText(isAccepted));
                          if (!isAccepted) isSGModity = true;
                      }});
}

void GuideHelper::OnDestroy() {
    if (isSGModity) SaveLocally();
}

void GuideHelper::LoadSelectionGuide(const std::string& userID, Callback<int> done, Ref<DBClient> client) {
    if (isSGModity) SaveLocally();
    dBClient = client;
    localKey = "guideState_" + userID;
    guideState = Prefs::GetInt(localKey);
    if (!dBClient) return done(guideState);

    dBClient->GetTutorialProgress({this, [this, done](int32_t mask) {
                                       if (mask >= 0) {
                                           guideState = mask;
                                           if (!Prefs::HasKey(localKey)) SaveLocally();
                                       }
                                       done(mask);
                                   }});
}

bool GuideHelper::IsGuideComplete(GuideMode guide) const {
    return guide == GuideMode::OpenChest || guide == GuideMode::CharacterLevelInfo || (guideState & BitOf(guide)) != 0;
}

bool GuideHelper::IsAllGuideComplete() const {
    for (int guide = 0; guide < static_cast<int>(GuideMode::Undefine); ++guide) {
        if (!IsGuideComplete(static_cast<GuideMode>(guide))) return false;
    }
    return true;
}

void GuideHelper::SetGuideState(GuideMode guide, bool isComplete, bool upload) {
    const int32_t before = guideState;
    guideState = isComplete ? before | BitOf(guide) : before & ~BitOf(guide);
    if (isComplete) OnCompleteGuideEvent()(guide);
    if (guideState != before) isSGModity = upload;
}

void GuideHelper::UploadGuideState(Callback<bool> done) {
    SaveLocally();
    if (!dBClient) return done(true);
    dBClient->UpdateTutorialProgress(guideState,
                                     {this, [done](const std::string& answer) { done(answer == DBClient::Ok); }});
}

void GuideHelper::SaveLocally() const {
    if (!localKey.empty()) Prefs::SetInt(localKey, guideState);
}
