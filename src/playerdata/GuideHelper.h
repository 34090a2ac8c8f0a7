#pragma once

#include <string>

#include "data/guide/GuideMode.h"
#include "engine/scene/Component.h"

class DBClient;

// Remembers which lobby guides the player has finished, as a mask with one bit a guide.
class GuideHelper : public Component {
public:
    static Ref<GuideHelper> Instance();
    static Event<GuideMode>& OnCompleteGuideEvent();

    // The backend's mask wins over the local copy. Answers the mask, or a negative number when the backend is silent.
    // A load that failed leaves the mask unknown, not empty: no guide counts as to be done, and nothing is sent, until
    // the backend's mask has been read after a relink.
    void LoadSelectionGuide(const std::string& userID, Callback<int> done, Ref<DBClient> client);
    bool IsKnown() const { return isKnown; }
    bool IsGuideComplete(GuideMode guide) const;
    bool IsAllGuideComplete() const;
    // With `upload`, a change is stored and sent on the next frame, and sent again until the backend accepts it.
    void SetGuideState(GuideMode guide, bool isComplete = true, bool upload = true);
    void UploadGuideState(Callback<bool> done);

    COMPONENT(GuideHelper, Component)

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnDestroy() override;

private:
    void ReadBackend(Callback<int> done);
    void TakeBackendMask(int32_t mask);
    void ReloadOnceRelinked();
    void SaveLocally() const;

    int32_t guideState = 0;
    bool isSGModity = false;  // The mask has changed and is still to be sent.
    Ref<DBClient> dBClient;
    static constexpr float RetrySeconds = 5;  // Between an upload that failed and the next.
    float nextUploadAt = 0;
    Ref<DBClient> uploadingTo;  // Empty unless an upload waits for its answer; a lost client ends the wait.
    std::string localKey;       // Empty before the first load.
    bool isKnown = true;        // False while the backend's mask could not be read.
    bool isReloading = false;
    int relinksAtRead = 0;
    int32_t doneWhileUnknown = 0;  // Guides finished meanwhile, added to the mask once it is read.
};
