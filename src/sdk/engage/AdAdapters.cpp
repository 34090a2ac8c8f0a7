#include "sdk/engage/AdAdapters.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "sdk/core/bridge/APIDispatcher.h"
#include "sdk/engage/AdManager.h"
#include "sdk/engage/AdProtocols.h"
#include "sdk/engage/AdRecords.h"

namespace Zuv {

namespace {
const char* Flag(bool value) {
    return value ? "True" : "False";
}
// An empty placement name means that no placement was chosen, which the wrappers take as an empty
// optional.
std::optional<std::string> Placement(const std::string& placement) {
    if (placement.empty()) return std::nullopt;
    return placement;
}
Ref<AdManager> Manager() {
    return AdManager::instance();
}
template <class Record>
std::shared_ptr<Record> RecordOf(AdSDKEnum member) {
    // Null when the manager has no such record or it is of another type. Each Init then returns
    // without setting its m_inited flag, so a later call can try again.
    return std::dynamic_pointer_cast<Record>(Manager()->GetSDKInfo(member));
}

// Plays the stand-in video's delays on a kept scene object, and covers the whole screen while the video plays.
class DummyADRunner : public SingletonComponentClass<DummyADRunner> {
public:
    bool ShowVideo = false;
    void Call(std::function<void()> action, float seconds) { CallAfter(seconds, std::move(action)); }
    void Show(bool on) {
        ShowVideo = on;
        // The cover is built on the first show and then kept and toggled; hiding before any show
        // builds nothing.
        if (on && !cover) cover = MakeCover();
        if (cover) cover->SetActive(on);
    }
    COMPONENT(DummyADRunner, SingletonComponentClass<DummyADRunner>)

private:
    Ref<SceneObject> MakeCover() const {
        const Ref<SceneObject> root = SceneObject::Create("DummyAD", object);
        const Ref<Canvas> canvas = root->Add<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = CoverOrder;
        const Ref<SceneObject> back = SceneObject::Create("Back", root);
        // Anchors from 0 to 1 with a size delta of zero stretch the object over its whole parent,
        // whatever the screen size.
        back->SetAnchors({0, 0}, {1, 1});
        back->SetSizeDelta({0, 0});
        // Takes the touches while the cover is up, so that the screens below do not react to them.
        back->Add<Image>()->blocksInput = true;
        const Ref<SceneObject> label = SceneObject::Create("Label", root);
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({0, 0});
        const Ref<Text> text = label->Add<Text>();
        text->color = Color{0, 0, 0, 1};
        text->SetText("Show Dummy AD");
        return root;
    }
    static constexpr int CoverOrder = 30000;  // Above every screen and popup.
    Ref<SceneObject> cover;
};
}  // namespace

// AdMob: the record's unit id loads, the dispatcher's placement is asked and shown.

void AdMobProvider::Init() {
    // The guard matters here: the handlers below are appended to lists, so a second run would make
    // each event count twice.
    if (m_inited) return;
    const auto record = RecordOf<AdMobAdSDKInfo>(AdSDKEnum::AdMobAdSDKInfo);
    if (!record) return;
    m_videoUnitId = record->AdUnitIdVideo;
    AdManager::Log("AdMobInit: " + record->AppId + " video: " + m_videoUnitId);
    ZuvAdManagerProtocol::Send_SDKInit(
        SDK::ZuvAdMob::PROTOCOL,
        Table{{"AppId", record->AppId}, {"AdUnitIdVideo", m_videoUnitId}, {"isTestAd", record->isTestAd}});
    auto& wrapper = SDK::ZuvAdMob::instance();
    API::APIDispatcher::instance()->registReceiver(wrapper, std::string{SDK::ZuvAdMob::PROTOCOL});
    m_videoReqProxy = std::make_unique<AdRequestProxy>(
        "Video-AdMob", [this] { LoadVideo(); }, AdRequestProxy::ProxyInitParams{3, 15, 20, 600, false});
    // The handlers hold a bare this, so the provider has to outlive the wrapper's use of them.
    wrapper.OnVideoAdFinish.emplace_back([this](bool success, auto placement) { OnVideoAdFinish(success, placement); });
    wrapper.OnVideoAdLoad.emplace_back([this](bool success, auto placement) { OnVideoAdLoad(success, placement); });
    wrapper.OnVideoAdShow.emplace_back([this](auto placement) { OnVideoAdShow(placement); });
    // The first load is requested right away, so that a video can be ready before anyone asks for
    // one.
    m_videoReqProxy->emitRequest();
    m_inited = true;
}

void AdMobProvider::LoadVideo() {
    // The log texts here contain no-break spaces; a search typed with ordinary spaces does not
    // find them.
    AdManager::Log("admob\u00a0load\u00a0with\u00a0adunit:" + m_videoUnitId);
    ZuvAdManagerProtocol::Send_LoadVideoAd(SDK::ZuvAdMob::PROTOCOL, m_videoUnitId);
}

bool AdMobProvider::IsVideoReady(const std::string& placement) {
    return SDK::ZuvAdMob::instance().IsVideoReady(Placement(placement));
}

AdSDKEnum AdMobProvider::ShowVideo(const std::string& placement) {
    if (IsVideoReady(placement)) {
        ZuvAdManagerProtocol::Send_ShowVideoAd(SDK::ZuvAdMob::PROTOCOL, Placement(placement));
    } else {
        // The readiness may have gone stale since it was cached: end the show now rather than at the time-out.
        Manager()->OnVideoFinish(AdFinishResult{false, ProviderName()});
    }
    // Returned even when nothing was shown. In that case the manager has already had its
    // OnVideoFinish with success false before this call returns.
    return AdSDKEnum::AdMobAdSDKInfo;
}

void AdMobProvider::OnVideoAdLoad(bool success, const std::optional<std::string>& placement) {
    const std::string where = placement.value_or("");
    if (!success) {
        // A failed load is reported to the proxy only; the manager hears of loads that worked.
        if (m_videoReqProxy) m_videoReqProxy->onReqFailure();
        AdManager::Log("AdMob\u00a0Failed\u00a0to\u00a0load\u00a0rewarded\u00a0ad at placement: " + where);
        return;
    }
    if (m_videoReqProxy) m_videoReqProxy->onReqSuccess();
    AdManager::Log("AdMob\u00a0Rewarded\u00a0Ad\u00a0Loaded at placement: " + where);
    Manager()->OnVideoLoaded();
}

void AdMobProvider::OnVideoAdShow(const std::optional<std::string>& placement) {
    AdManager::Log("AdMob\u00a0Rewarded\u00a0Ad\u00a0Opening at placement: " + placement.value_or(""));
    if (m_videoReqProxy) m_videoReqProxy->onPlayStart();
    Manager()->OnVideoShowing(ProviderName());
}

void AdMobProvider::OnVideoAdFinish(bool success, const std::optional<std::string>& placement) {
    const std::string where = placement.value_or("");
    if (success) {
        AdManager::Log("AdMob\u00a0Rewarded\u00a0Ad\u00a0Completed at placement: " + where);
    } else {
        AdManager::Log("AdMob\u00a0Rewarded\u00a0Ad\u00a0Close at placement: " + where +
                       " isComplete:" + Flag(hasVideoAdCompleted));
    }
    hasVideoAdCompleted = success;
    // The proxy has to know that the play is over before it is asked for the next load, which goes
    // out after the manager has dealt with the result.
    if (m_videoReqProxy) m_videoReqProxy->onPlayFinished();
    Manager()->OnVideoFinish(AdFinishResult{success, ProviderName()});
    if (m_videoReqProxy) m_videoReqProxy->emitRequest();
}

void AdMobProvider::_vad_OnAdLeavingApplication() {
    // Leaving the app from the ad is counted as a click.
    Manager()->OnVideoClick(ProviderName());
}

// FacebookAd: loads only when asked and found empty.

void FacebookAdProvider::Init() {
    if (m_inited) return;
    const auto record = RecordOf<FacebookAdSDKInfo>(AdSDKEnum::FacebookAdSDKInfo);
    if (!record) return;
    auto& wrapper = SDK::ZuvFacebookAd::instance();
    // The proxy is made before the event handlers are set because they use it without a null test.
    m_reqProxy = std::make_unique<AdRequestProxy>(
        "FacebookAd",
        [] {
            AdManager::Log("FacebookAd load videoad");
            SDK::ZuvFacebookAd::instance().LoadVideoAd();
        },
        AdRequestProxy::ProxyInitParams{5, 15, 20, 300, true});
    API::APIDispatcher::instance()->registReceiver(wrapper, std::string{SDK::ZuvFacebookAd::PROTOCOL});
    ZuvAdManagerProtocol::Send_SDKInit(SDK::ZuvFacebookAd::PROTOCOL, Table{{"DebugBuild", record->DebugBuild}});
    wrapper.EventOnVideoShowing = [this] {
        AdManager::Log("FacebookAd showing");
        m_reqProxy->onPlayStart();
        Manager()->OnVideoShowing(ProviderName());
    };
    wrapper.EventOnVideoFinish = [this](bool success) {
        AdManager::Log(std::string{"FacebookAd finish: "} + Flag(success));
        m_reqProxy->onPlayFinished();
        Manager()->OnVideoFinish(AdFinishResult{success, ProviderName()});
    };
    wrapper.EventOnVideoLoad = [this](bool success) {
        AdManager::Log(std::string{"FacebookAd loaded: "} + Flag(success));
        // The load result stops at the proxy. Unlike the AdMob handler, this one does not call
        // OnVideoLoaded, so the manager learns of a loaded video by asking IsVideoReady.
        success ? m_reqProxy->onReqSuccess() : m_reqProxy->onReqFailure();
    };
    // Started last, so that the proxy, the receiver and the handlers are in place for whatever the
    // wrapper reports.
    wrapper.Init(record->PlacementId);
    m_inited = true;
}

bool FacebookAdProvider::IsVideoReady(const std::string&) {
    if (SDK::ZuvFacebookAd::instance().IsVideoAdReady()) return true;
    // Init requests no load for this network, so the first query typically returns false and
    // starts one; a later query can then return true.
    if (m_reqProxy) m_reqProxy->emitRequest();
    return false;
}

AdSDKEnum FacebookAdProvider::ShowVideo(const std::string&) {
    // The outcome comes later, through the EventOnVideoFinish handler set in Init.
    SDK::ZuvFacebookAd::instance().ShowVideoAd();
    return AdSDKEnum::FacebookAdSDKInfo;
}

// Toutiao: loads at start, after each video, when found empty and when the app regains the focus.

void ToutiaoAdProvider::Init() {
    if (m_inited) return;
    const auto record = RecordOf<ToutiaoAdSDKInfo>(AdSDKEnum::ToutiaoAdSDKInfo);
    if (!record) return;
    auto& wrapper = SDK::ZuvToutiaoAd::instance();
    wrapper.OnVideoAdFinish = [this](bool success, auto) {
        isAdPlaying = false;
        m_reqProxy->onPlayFinished();
        Manager()->OnVideoFinish(AdFinishResult{success, ProviderName()});
        // Requests the next video as soon as the manager has the result of this one.
        m_reqProxy->emitRequest();
    };
    wrapper.OnVideoAdLoad = [this](bool success, auto) {
        if (!success) return m_reqProxy->onReqFailure();
        m_reqProxy->onReqSuccess();
        Manager()->OnVideoLoaded();
    };
    wrapper.OnVideoAdShow = [this](auto) {
        m_reqProxy->onPlayStart();
        Manager()->OnVideoShowing(ProviderName());
    };
    API::APIDispatcher::instance()->registReceiver(wrapper, std::string{SDK::ZuvToutiaoAd::PROTOCOL});
    m_placement = record->PlacementId;
    // The load reads m_placement through this each time it runs, not a copy taken here.
    m_reqProxy = std::make_unique<AdRequestProxy>(
        "ToutiaoVideo", [this] { SDK::ZuvToutiaoAd::Send_LoadVideoAd(SDK::ZuvToutiaoAd::PROTOCOL, m_placement); },
        AdRequestProxy::ProxyInitParams{5, 40, 30, 150, true});
    // The SDK is started only once the handlers, the receiver and the proxy exist, since the
    // handlers use the proxy without a null test.
    SDK::ZuvToutiaoAd::Send_SDKInit(SDK::ZuvToutiaoAd::PROTOCOL,
                                    Table{{"appId", record->AppId}, {"codeId", record->PlacementId}});
    m_reqProxy->emitRequest();
    m_inited = true;
}

void ToutiaoAdProvider::onApplicationFocused(bool isFocus) {
    // Losing the focus does nothing, and neither does gaining it before Init has made the proxy.
    if (!isFocus || !m_reqProxy) return;
    // The reset comes first so that the new request starts from a fresh retry state.
    m_reqProxy->resetRetryStatus();
    m_reqProxy->emitRequest();
}

bool ToutiaoAdProvider::IsVideoReady(const std::string& placement) {
    if (SDK::ZuvToutiaoAd::instance().IsVideoReady(Placement(placement))) return true;
    if (m_reqProxy) m_reqProxy->emitRequest();
    return false;
}

AdSDKEnum ToutiaoAdProvider::ShowVideo(const std::string& placement) {
    // Set before the show is sent, so the flag is already true when the first event of the video
    // arrives.
    isAdPlaying = true;
    // The query has a side effect: when no video is there it also requests a load, so a failed
    // show prepares the next one.
    if (IsVideoReady(placement)) {
        SDK::ZuvToutiaoAd::Send_ShowVideoAd(SDK::ZuvToutiaoAd::PROTOCOL, Placement(placement));
    } else {
        // This path reports straight to the manager and bypasses the OnVideoAdFinish handler, so
        // the flag has to be cleared here.
        isAdPlaying = false;
        Manager()->OnVideoFinish(AdFinishResult{false, ProviderName()});
    }
    return AdSDKEnum::ToutiaoAdSDKInfo;
}

// Vungle: its own message set; loads when found empty.

void VungleAdProvider::Init() {
    if (m_inited) return;
    const auto record = RecordOf<VungleAdSDKInfo>(AdSDKEnum::VungleAdSDKInfo);
    if (!record) return;
    auto& messenger = SDK::ZuvVungleAdMessenger::instance();
    API::APIDispatcher::instance()->registReceiver(messenger, std::string{SDK::ZuvVungleAdMessenger::PROTOCOL});
    // An empty value in the record leaves the member's own value in place, and that is what
    // messenger.Init gets below.
    if (!record->PlacementId.empty()) m_placementId = record->PlacementId;
    if (!record->AppId.empty()) m_AppId = record->AppId;
    m_reqProxy = std::make_unique<AdRequestProxy>(
        "VungleAd",
        [] {
            AdManager::Log("VungleAd load video Ad");
            SDK::ZuvVungleAdMessenger::instance().LoadVideoAd();
        },
        AdRequestProxy::ProxyInitParams{5, 15, 20, 300, true});
    // The handlers are set before messenger.Init, and they rely on the proxy made just above.
    messenger.EventOnVideoLoaded = [this](bool success) {
        AdManager::Log(std::string{"VungleAd loaded: "} + Flag(success));
        success ? m_reqProxy->onReqSuccess() : m_reqProxy->onReqFailure();
    };
    messenger.EventOnVideoStartPlay = [this] {
        AdManager::Log("VungleAd start play");
        m_reqProxy->onPlayStart();
        Manager()->OnVideoShowing(ProviderName());
    };
    messenger.EventOnVideoFinish = [this](bool success) {
        AdManager::Log(std::string{"VungleAd finish: "} + Flag(success));
        m_reqProxy->onPlayFinished();
        Manager()->OnVideoFinish(AdFinishResult{success, ProviderName()});
    };
    messenger.Init(m_placementId, m_AppId);
    AdManager::Log("VungleAd Provider init, AppId = " + m_AppId + ", placement = " + m_placementId);
    m_inited = true;
}

bool VungleAdProvider::IsVideoReady(const std::string&) {
    if (SDK::ZuvVungleAdMessenger::instance().IsVideoAdReady()) return true;
    // As with FacebookAd, Init loads nothing, so the first query that finds no video is what
    // starts a load.
    if (m_reqProxy) m_reqProxy->emitRequest();
    return false;
}

AdSDKEnum VungleAdProvider::ShowVideo(const std::string&) {
    SDK::ZuvVungleAdMessenger::instance().ShowVideoAd();
    return AdSDKEnum::VungleAdSDKInfo;
}

// Dummy.

void DummyAdProvider::Init() {
    AdManager::Log("init dummy");
    // Fetches the runner now, ahead of the first show. No record is read, so this Init has no way
    // to give up early.
    DummyADRunner::instance();
    mInited = true;
}

bool DummyAdProvider::IsVideoReady(const std::string&) {
    if (!m_isReady) {
        m_isReady = true;
        Manager()->OnVideoLoaded();
    }
    return true;
}

AdSDKEnum DummyAdProvider::ShowVideo(const std::string&) {
    const Ref<DummyADRunner> runner = DummyADRunner::instance();
    // Both delays count from this call: the cover goes up at 0.2 s and down at 3.0 s, so it stays
    // for about 2.8 s. The method returns before either step has run.
    runner->Call(
        [runner, this] {
            if (runner) runner->Show(true);
            Manager()->OnVideoShowing(ProviderName());
        },
        0.2f);
    runner->Call(
        [runner, this] {
            // The manager is told of the finish whether or not the runner is still there, so the
            // show does not stay open.
            if (runner) runner->Show(false);
            Manager()->OnVideoFinish(AdFinishResult{true, ProviderName()});
            // Cleared after the finish is reported, so the next IsVideoReady announces a new load.
            m_isReady = false;
        },
        3.0f);
    return AdSDKEnum::DummyAdSDKInfo;
}

// Each record's adapter.

namespace {
template <class Adapter, class... Args>
AdProvider* Kept(Args... args) {
    // There is one such static for each Adapter type, filled on the first call. The caller gets a
    // plain pointer and must not delete it.
    static AppStatic<std::unique_ptr<Adapter>> kept;
    if (!*kept) *kept = std::make_unique<Adapter>(args...);
    return kept->get();
}
}  // namespace

AdProvider* DummyAdSDKInfo::GetProvider() {
    return &DummyAdProvider::Inst();
}
AdProvider* AdMobAdSDKInfo::GetProvider() {
    return &AdMobProvider::Inst();
}
AdProvider* FacebookAdSDKInfo::GetProvider() {
    return &FacebookAdProvider::Inst();
}
AdProvider* ToutiaoAdSDKInfo::GetProvider() {
    return &ToutiaoAdProvider::Inst();
}
AdProvider* VungleAdSDKInfo::GetProvider() {
    return &VungleAdProvider::Inst();
}
AdProvider* WZAdSDKInfo::GetProvider() {
    // There is no adapter for this record, so whoever calls GetProvider has to expect null.
    return nullptr;
}
AdProvider* YoMobAdSDKInfo::GetProvider() {
    return nullptr;
}

// Gives a record an adapter that does no more than its Kind. The struct is local to each
// GetProvider, so every record has its own type and with it its own Kept instance. Record is also
// used as the AdSDKEnum member, so the two names have to match.
#define ZUV_INERT(Record, Kind, Provider, SDKName)                    \
    AdProvider* Record::GetProvider() {                               \
        struct Adapter : Kind {                                       \
            Adapter() : Kind(AdSDKEnum::Record, Provider, SDKName) {} \
        };                                                            \
        return Kept<Adapter>();                                       \
    }

// The SDK name is a separate argument because it need not equal the record's name: OppoAdSDKInfo
// passes "OppoSDKInfo".
ZUV_INERT(VelkorAdsAdSDKInfo, InertVideoProvider, "VelkorAds", "VelkorAdsAdSDKInfo")
ZUV_INERT(MobvistaAdSDKInfo, InertVideoProvider, "Mobvista", "MobvistaAdSDKInfo")
ZUV_INERT(IronSourceAdSDKInfo, InertVideoProvider, "IronSource", "IronSourceAdSDKInfo")
ZUV_INERT(NGAdSDKInfo, InertVideoInterstitialProvider, "NG", "NGAdSDKInfo")
ZUV_INERT(OppoAdSDKInfo, InertVideoProvider, "Oppo", "OppoSDKInfo")
ZUV_INERT(VivoAdSDKInfo, InertInterstitialProvider, "Vivo", "VivoAdSDKInfo")

}  // namespace Zuv

// The runner sits in an unnamed namespace, so it can only be registered from this file.
DEFINE_COMPONENT(Zuv::DummyADRunner)
ZUV_SDK_INFO(Zuv::DummyAdSDKInfo)
ZUV_SDK_INFO(Zuv::ChartboostAdSDKInfo)
ZUV_SDK_INFO(Zuv::VelkorAdsAdSDKInfo)
ZUV_SDK_INFO(Zuv::VungleAdSDKInfo)
ZUV_SDK_INFO(Zuv::AdMobAdSDKInfo)
ZUV_SDK_INFO(Zuv::TapjoyAdSDKInfo)
ZUV_SDK_INFO(Zuv::ChanceAdSDKInfo)
ZUV_SDK_INFO(Zuv::MeiZuAdSDKInfo)
ZUV_SDK_INFO(Zuv::WZAdSDKInfo)
ZUV_SDK_INFO(Zuv::HeyzapAdSDKInfo)
ZUV_SDK_INFO(Zuv::YoMobAdSDKInfo)
ZUV_SDK_INFO(Zuv::MobvistaAdSDKInfo)
ZUV_SDK_INFO(Zuv::ApplovinAdSDKInfo)
ZUV_SDK_INFO(Zuv::ToutiaoAdSDKInfo)
ZUV_SDK_INFO(Zuv::IronSourceAdSDKInfo)
ZUV_SDK_INFO(Zuv::NGAdSDKInfo)
ZUV_SDK_INFO(Zuv::OppoAdSDKInfo)
ZUV_SDK_INFO(Zuv::VivoAdSDKInfo)
ZUV_SDK_INFO(Zuv::GDTAdSDKInfo)
ZUV_SDK_INFO(Zuv::BaiduAdSDKInfo)
ZUV_SDK_INFO(Zuv::FacebookAdSDKInfo)
