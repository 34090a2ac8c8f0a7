/*
 * Keeps the player's finished guides as a bit mask in local storage and, when there is a client,
 * at the backend. A load starts from the local copy and then takes the backend's mask in its
 * place. Changes only set a flag, which the frame step turns into one upload at a time, repeated
 * after a pause when it is refused. If the backend's mask cannot be read, the state turns unknown:
 * uploads stop, finished guides are gathered apart, and a relink triggers a new read that merges
 * them in.
 */
#include "playerdata/GuideHelper.h"

#include "backend/DBClient.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "playerdata/system/PD_Net.h"

namespace {

int32_t BitOf(GuideMode guide) {
    // The remainder is taken before the shift: guide 3 gives 8, and so would 35, so guides need
    // values below 32 to have a bit of their own.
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
    PlayerData::PD_Net::OnRelinked().Add(this, [this] {
        // A relink matters only after a failed read; a known mask is not read again.
        if (!isKnown) ReloadOnceRelinked();
    });
}

void GuideHelper::OnStep() {
    // One upload at a time: the backend would hand the first one's answer to the second and forget the first. A mask
    // that is not known would overwrite the backend's with a part of it.
    if (!isKnown || uploadingTo || Time::SinceStart() < nextUploadAt || !std::exchange(isSGModity, false)) return;
    Log::Info("Comit GuideState");
    uploadingTo = dBClient;
    UploadGuideState({this, [this](bool isAccepted) {
                          uploadingTo = {};
                          Log::Info("Comit GuideState ret{}", ToText(isAccepted));
                          if (isAccepted) return;
                          // Not at once: a backend that refuses the mask would be asked again every frame.
                          isSGModity = true;
                          nextUploadAt = Time::SinceStart() + RetrySeconds;
                      }});
}

void GuideHelper::OnDestroy() {
    if (isSGModity) SaveLocally();
}

void GuideHelper::LoadSelectionGuide(const std::string& userID, Callback<int> done, Ref<DBClient> client) {
    // Must come before the key changes, or the previous user's unsent mask would be lost to the
    // new one.
    if (isSGModity) SaveLocally();
    dBClient = client;
    localKey = "guideState_" + userID;
    guideState = Prefs::GetInt(localKey);
    isKnown = true;
    doneWhileUnknown = 0;
    if (!dBClient) return done(guideState);
    ReadBackend(done);
}

void GuideHelper::ReadBackend(Callback<int> done) {
    isReloading = true;
    // Noted before the request goes out, so that a relink during the read already counts as a
    // newer one.
    relinksAtRead = PlayerData::PD_Net::Relinks();
    dBClient->GetTutorialProgress({this, [this, done](int32_t mask) {
                                       // Cleared first, because ReloadOnceRelinked gives up while
                                       // a read is running.
                                       isReloading = false;
                                       if (mask >= 0) {
                                           TakeBackendMask(mask);
                                       } else {
                                           Log::Warning("The guides' progress could not be read; none is shown");
                                           isKnown = false;
                                           ReloadOnceRelinked();
                                       }
                                       // On failure the caller hears the negative number at once
                                       // and does not wait for the later read, which has no caller
                                       // to answer.
                                       done(mask);
                                   }});
}

void GuideHelper::TakeBackendMask(int32_t mask) {
    const bool wasKnown = std::exchange(isKnown, true);
    // A known mask is replaced outright. After an unknown spell the guides finished meanwhile are
    // added: a backend mask of 5 and a gathered 2 make 7, which differs from 5 and is therefore
    // sent.
    guideState = mask | (wasKnown ? 0 : doneWhileUnknown);
    if (guideState != mask) isSGModity = true;
    if (!wasKnown || !Prefs::HasKey(localKey)) SaveLocally();
    doneWhileUnknown = 0;
}

// Once the player has been signed in anew since the last read: at once when that has happened, else when the watchdog
// has mended the link. A working link that left the read unanswered is not asked again until a relink.
void GuideHelper::ReloadOnceRelinked() {
    if (isReloading || !dBClient) return;
    PlayerData::PD_Net::Instance()->Net_Relink({this, [this](bool isLinked) {
                                                    const bool relinked =
                                                        PlayerData::PD_Net::Relinks() != relinksAtRead;
                                                    // Checked again because time has passed: another
                                                    // call may have started or finished a read, or the
                                                    // client may be gone.
                                                    if (isLinked && relinked && !isKnown && !isReloading && dBClient) {
                                                        ReadBackend({});
                                                    }
                                                }});
}

bool GuideHelper::IsGuideComplete(GuideMode guide) const {
    // An unknown mask counts as complete, so that a player is not shown guides already done. The
    // two named guides count as complete whatever their bits say.
    return !isKnown || guide == GuideMode::OpenChest || guide == GuideMode::CharacterLevelInfo ||
           (guideState & BitOf(guide)) != 0;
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
    // Raised on every completion, even when the bit was already set.
    if (isComplete) OnCompleteGuideEvent()(guide);
    if (guideState != before) isSGModity = upload;
    // Only completions are gathered; clearing a guide while the mask is unknown is not carried
    // over to the backend's mask.
    if (!isKnown && isComplete) doneWhileUnknown |= BitOf(guide);
}

void GuideHelper::UploadGuideState(Callback<bool> done) {
    // Stored before sending, so the progress is kept locally whatever the backend answers. Without
    // a client this is the whole upload, and it counts as accepted.
    SaveLocally();
    if (!dBClient) return done(true);
    dBClient->UpdateTutorialProgress(guideState,
                                     {this, [done](const std::string& answer) { done(answer == DBClient::Ok); }});
}

void GuideHelper::SaveLocally() const {
    // Before the first load there is no user to store for, so nothing is written.
    if (!localKey.empty()) Prefs::SetInt(localKey, guideState);
}
