#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/samples/EngageSamples.h"
#include "sdk/engage/AdFinishResult.h"
#include "sdk/engage/AdProvider.h"

// Tries the ad module by hand: a show button that is green while a video is ready, one line per active network, the
// mask that covers the screen while a video plays, an error dialog, and a debug panel that switches networks on and
// off. Drawn as overlay buttons; the actions are public so that a script or a test can press them. Its listeners
// lapse with it.
class AdSample : public EngageSample {
public:
    void InitAllAD();
    void ShowVideo();
    void ShowInterstitial();
    void LeaveMask();
    void ResetAndLeaveMask();
    void CloseDialog();
    void ShowDebugPanel();
    void SetNativeAlert(bool on) { emitNativeAlert = on; }
    // The debug panel's buttons, in drawing order; empty while the panel is hidden.
    std::vector<Entry> DebugPanel();
    // The buttons that the screen shows now, the debug panel's while it is open.
    std::vector<Entry> Buttons() override;

    // What the screen shows.
    bool showButtonVisible = true, maskVisible = false, dialogVisible = false, debugPanel = false;
    bool isReady = true;
    std::string providerInfo, maskProvider, maskResult, dialogText;

    COMPONENT(AdSample, EngageSample)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void RefreshProviderInfo();
    void Dialog(const std::string& text);
    void AppendResult(const std::string& line);
    void Draw() override;

    bool emitNativeAlert = true;
    std::vector<Zuv::AdProvider*> providers;
    float lastTime = 0;
};
