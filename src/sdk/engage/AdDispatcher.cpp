/*
 * Chooses which ad network shows the next ad and starts it. Init collects the adapters of active
 * SDK records into mAdProvider and applies priority tiers that were stored earlier; the readiness
 * checks and shows then walk that list in order. A video goes through up to three choices among
 * the ready adapters: first-impression tiers, the weighted layers written by Reorder, and an even
 * roll. Interstitials and walls use the last two. Readiness is cached in flags that a show clears,
 * and mIsShowingAd blocks a new readiness search until it is reset or its timeout passes.
 */
#include "sdk/engage/AdDispatcher.h"

#include <algorithm>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/engage/AdAnalysis.h"
#include "sdk/engage/AdManager.h"

namespace Zuv {

namespace {
// Casts sideways from AdProvider to an ad interface, and gives null when the adapter does not
// offer that kind of ad.
template <class Kind>
Kind* As(AdProvider* adapter) {
    return dynamic_cast<Kind*>(adapter);
}
// The cast at the end also guards VideoReady and _showVideo, which use its result without a null
// check. Call this first.
bool VideoEligible(AdProvider* adapter) {
    return adapter->Active && adapter->VideoEnable() && As<IAdProviderVideo>(adapter);
}
// What a network's SDK answers is read as it comes: an answer that cannot be read counts as no ad, and the others
// are still asked.
template <class Ask>
bool Answers(AdProvider* adapter, Ask ask) {
    try {
        return ask();
    } catch (const std::exception& e) {
        Log::Warning("{} gave an unreadable answer, taken as no ad: {}", adapter->ProviderName(), e.what());
        return false;
    }
}
bool VideoReady(AdProvider* adapter, const std::string& placement) {
    return Answers(adapter, [&] { return As<IAdProviderVideo>(adapter)->IsVideoReady(placement); });
}
// A weight of 0 counts as absent. Reorder fills unused layers with zeros, so testing for the key
// alone would let every listed adapter into every layer.
bool Holds(const AdOrder& order, int32_t layer) {
    const auto found = order.find(layer);
    return found != order.end() && found->second >= 1;
}
}  // namespace

// Returns the roll by reference so that it can be replaced, for instance by a fixed one. An empty
// function is filled with the random default on the next call. A replacement must return a value
// from 0 to count - 1, because the result is used as an index.
std::function<int(int)>& AdDispatcher::IntRoll() {
    static AppStatic<std::function<int(int)>> roll;
    if (!*roll) *roll = [](int count) { return Random::Range(0, count); };
    return *roll;
}

std::function<float(float)>& AdDispatcher::FloatRoll() {
    static AppStatic<std::function<float(float)>> roll;
    if (!*roll) *roll = [](float max) { return Random::Range(0.0f, max); };
    return *roll;
}

std::function<AdDispatcher::Connection()>& AdDispatcher::CurrentConnection() {
    static AppStatic<std::function<Connection()>> connection;
    // Until another source is set, the connection counts as a local network, so mWifiEnable
    // decides about video.
    if (!*connection) *connection = [] { return Connection::LocalArea; };
    return *connection;
}

void AdDispatcher::Init() {
    if (mInited) return;
    InitAdProviders();
    // Tiers that arrived before Init could not reach any adapter, as the list was still empty.
    // They are applied here, once it is filled.
    CheckRemoteReorder();
    mInited = true;
}

void AdDispatcher::InitAdProviders() {
    AdLog::Log("init all providers");
    for (const auto& record : AdManager::instance()->GetCurrentSDKInfos()) {
        if (!record || !record->IsActive) continue;
        AdProvider* adapter = record->GetProvider();
        if (!adapter) continue;
        const std::string& name = record->GetName();
        if (std::ranges::find(m_bannedAD, name) != m_bannedAD.end()) {
            AdLog::Log("banned: " + name);
            // A banned adapter is not initialised but still joins the list below, so that
            // InitAllAdProviders can start it later.
            adapter->Active = false;
        } else {
            // One network that fails to start is logged and reported, and the loop goes on to the
            // next. The failed adapter stays in the list, and its Active flag is not changed here.
            try {
                adapter->Init();
                AdLog::Log("inited: " + name);
            } catch (const std::exception& e) {
                Log::Warning("AdManager Init provider {} exception:{}", name, e.what());
                ZuvFramework::ReportException("AdInitProviderFailed", e);
            }
        }
        mAdProvider.push_back(adapter);
    }
}

// Starts the adapters that were left inactive, banned ones included. Active is set after Init
// returns, so those already active are skipped.
void AdDispatcher::InitAllAdProviders() {
    for (AdProvider* adapter : mAdProvider) {
        if (adapter->Active) continue;
        adapter->Init();
        adapter->Active = true;
    }
}

void AdDispatcher::RefreshNetworkSettings() {
    switch (CurrentConnection()()) {
        case Connection::LocalArea: mVideoEnabe = mWifiEnable; break;
        case Connection::Carrier: mVideoEnabe = mCarrierEnable; break;
        case Connection::None: mVideoEnabe = false; break;
    }
}

bool AdDispatcher::IsVideoReady(const std::string& placement) {
    // Only this overload reads the connection again. ShowVideo uses the other one and so works
    // with the setting from the latest refresh.
    RefreshNetworkSettings();
    std::string info;
    return IsVideoReady(info, placement);
}

bool AdDispatcher::IsVideoReady(std::string& info, const std::string& placement) {
    info.clear();
    // A cached yes returns before the enable and showing tests, which is why ShowVideo repeats
    // both. The info text stays empty in this case.
    if (mIsVideoReady) return true;
    if (!mVideoEnabe) {
        AdLog::Log("[NotReady]video ad disable");
        info = "notEnabled";
        return false;
    }
    if (mIsShowingAd) {
        info = "isShowing";
        return false;
    }
    // Stops at the first ready adapter, since one is enough for a yes. A no is not cached, so the
    // next call asks the networks again.
    for (AdProvider* adapter : mAdProvider) {
        if (!VideoEligible(adapter) || !VideoReady(adapter, placement)) continue;
        AdLog::Log("[Ready] provider ready: " + adapter->ProviderName());
        mIsVideoReady = true;
        break;
    }
    return mIsVideoReady;
}

std::string AdDispatcher::ShowVideo(const std::string& placement) {
    bool played = true;
    std::string text = ShowVideo(played, placement);
    // ResetADStatus reads this flag and refuses to act after a show that did not start.
    m_lastShowVideoFailed = !played;
    AdAnalysis::EventVideoStart(text);
    return text;
}

ADShowInfo AdDispatcher::ShowVideoWithExtraInfo(const std::string& placement) {
    bool played = true;
    std::string text = ShowVideo(played, placement);
    m_lastShowVideoFailed = !played;
    AdAnalysis::EventVideoStart(text);
    return ADShowInfo{played, std::move(text)};
}

// Picks one entry with a chance proportional to its weight. Weights 3, 5 and 2 give a total of 10:
// rolls 0 to 2 take the first, 3 to 7 the second, and 8 or 9 match no range in the loop and fall
// to the last. The layer must not be empty, and a single entry is returned without a roll.
template <class Candidate>
Candidate* AdDispatcher::LayerRoll(const std::vector<std::pair<Candidate*, int32_t>>& layer) {
    if (layer.size() == 1) return layer.front().first;
    int32_t total = 0;
    for (const auto& entry : layer) total += entry.second;
    const int roll = IntRoll()(total);
    AdLog::Verbose("roll value: " + std::to_string(roll));
    int32_t from = 0;
    for (size_t i = 0; i + 1 < layer.size(); ++i) {
        const int32_t to = from + layer[i].second;
        if (from <= roll && roll < to) return layer[i].first;
        from = to;
    }
    return layer.back().first;
}

// Tries the layers from 0 upwards and rolls in the first one where a candidate has weight. Lower
// layers therefore take strict precedence, and a later one counts only when all before it are
// empty. The member pointer selects the video, interstitial or wall order. Null means that no
// candidate has weight in any layer.
AdProvider* AdDispatcher::LayeredRoll(const std::vector<AdProvider*>& candidates, int32_t layers,
                                      AdOrder AdProvider::*order) {
    for (int32_t layer = 0; layer < layers; ++layer) {
        std::vector<std::pair<AdProvider*, int32_t>> weighted;
        for (AdProvider* adapter : candidates) {
            if (Holds(adapter->*order, layer)) weighted.emplace_back(adapter, (adapter->*order).at(layer));
        }
        if (!weighted.empty()) return LayerRoll(weighted);
    }
    return nullptr;
}

std::string AdDispatcher::ShowVideo(bool& played, const std::string& placement) {
    played = true;
    std::string info;
    if (!IsVideoReady(info, placement)) {
        played = false;
        return info;
    }
    // This test and the next are needed because a cached ready answer passes IsVideoReady without
    // them.
    if (!mVideoEnabe) {
        played = false;
        return "notEnabled";
    }
    if (mIsShowingAd) {
        played = false;
        return "isShowingAd";
    }
    std::vector<AdProvider*> candidates;
    // Every eligible adapter is asked again, even if readiness was cached, because the cached flag
    // does not say which one was ready. Each answer, yes or no, is reported as fill rate.
    for (AdProvider* adapter : mAdProvider) {
        if (!VideoEligible(adapter)) continue;
        const bool ready = VideoReady(adapter, placement);
        AdAnalysis::EventReportFillRate(adapter->ProviderName(), ready);
        if (ready) candidates.push_back(adapter);
    }
    // First-impression tiers take precedence over the normal layers while one is left. The index
    // only moves in SetFirstImpressionUsed, so a failed roll here keeps the same tier for the next
    // show.
    if (m_firstImpressionEnable && !m_firstImpressionUsed && m_firstImpressionTiers &&
        m_firstImpressionTierIndex < static_cast<int32_t>(m_firstImpressionTiers->size())) {
        // Weights are matched by SDKInfoName here, and a null result falls through to the layered
        // roll.
        AdProvider* chosen = PriorityRoll((*m_firstImpressionTiers)[m_firstImpressionTierIndex], candidates,
                                          [](AdProvider* adapter) { return adapter->SDKInfoName(); });
        if (chosen) {
            AdLog::Log("ShowFirstImpression :" + std::to_string(m_firstImpressionTierIndex) + "-" +
                       chosen->ProviderName());
            _showVideo(chosen, placement);
            return chosen->ProviderName();
        }
        AdLog::Log("First Impression Roll Failed");
    }
    if (AdProvider* chosen = LayeredRoll(candidates, mVideoLayer, &AdProvider::VideoOrder)) {
        _showVideo(chosen, placement);
        return chosen->ProviderName();
    }
    AdAnalysis::EventPrioritySelectFailed();
    AdLog::Log("priority select failed");
    // Reached when ready adapters exist but none has weight in a layer, for instance before any
    // priorities were set. Each then has the same chance.
    if (!candidates.empty()) {
        AdProvider* chosen = candidates[IntRoll()(static_cast<int>(candidates.size()))];
        _showVideo(chosen, placement);
        return chosen->ProviderName();
    }
    Log::Info("no ad available");
    // The cached yes has proved stale, so it is dropped and the next readiness check asks the
    // networks again.
    mIsVideoReady = false;
    played = false;
    return "noAd";
}

void AdDispatcher::_showVideo(AdProvider* adapter, const std::string& placement) {
    m_lastShowVideoProvider = "Null";
    m_lastShowVideoProvider = adapter->ProviderName();
    // Showing before the adapter is called: one that reports its end at once must find the flag to clear.
    mIsVideoReady = false;
    mIsShowingAd = true;
    // The timer of an earlier show must go first, or it could fire during this one and clear the
    // flag too early.
    CancelCalls(PlayTimeoutName);
    // If no end is reported, the flag is cleared after m_playTimeout, so that a lost callback
    // cannot block video for good.
    CallAfter(
        m_playTimeout, [this] { mIsShowingAd = false; }, PlayTimeoutName);
    // ShowVideo's own return value is not used. The lambda returns true, so false here means that
    // the call threw a std::exception.
    const bool asked = Answers(adapter, [&] {
        As<IAdProviderVideo>(adapter)->ShowVideo(placement);
        return true;
    });
    AdLog::Log("Show video" + adapter->ProviderName());
    // A show that broke off while its network was asked has ended, and the caller hears so now.
    if (!asked) AdManager::instance()->OnVideoFinish(AdFinishResult{false, adapter->ProviderName()});
}

// Clears a showing flag that is still set, and returns true only if it did so. After a failed
// start or with nothing showing it changes nothing and sends no event.
bool AdDispatcher::ResetADStatus() {
    if (m_lastShowVideoFailed || !mIsShowingAd) return false;
    mIsShowingAd = false;
    AdAnalysis::EventResetADstatus(m_lastShowVideoProvider);
    return true;
}

bool AdDispatcher::IsInterstitialReady(const std::string& placement) {
    if (mIsInterstitialReady) return true;
    if (!mInterstitialEnable) return false;
    // Unlike the video check, this loop does not stop at the first yes, so OnInterstitialLoaded is
    // called once for each ready adapter. Later calls return the cached flag and notify no one
    // until a show clears it.
    for (AdProvider* adapter : mAdProvider) {
        auto* kind = As<IAdProviderInterstitial>(adapter);
        if (!kind || !adapter->Active || !adapter->InterstitialEnable() ||
            !Answers(adapter, [&] { return kind->IsInterstitialReady(placement); }))
            continue;
        mIsInterstitialReady = true;
        AdManager::instance()->OnInterstitialLoaded();
    }
    return mIsInterstitialReady;
}

bool AdDispatcher::IsWallReady(const std::string& placement) {
    for (AdProvider* adapter : mAdProvider) {
        auto* kind = As<IAdProviderWall>(adapter);
        if (kind && adapter->Active && adapter->WallEnable() &&
            Answers(adapter, [&] { return kind->IsWallReady(placement); }))
            mIsWallReady = true;
    }
    // The flag may come from an earlier call: once true it stays so until ShowWall has shown a
    // wall.
    return mIsWallReady;
}

std::string AdDispatcher::ShowInterstitial(const std::string& placement) {
    // An empty string means the kind is switched off, while "noAd" means that no adapter was
    // ready.
    if (!mInterstitialEnable) return {};
    std::vector<AdProvider*> candidates;
    for (AdProvider* adapter : mAdProvider) {
        auto* kind = As<IAdProviderInterstitial>(adapter);
        if (kind && adapter->Active && adapter->InterstitialEnable() &&
            Answers(adapter, [&] { return kind->IsInterstitialReady(placement); }))
            candidates.push_back(adapter);
    }
    if (candidates.empty()) return "noAd";
    // Without a weighted candidate the choice falls to an even roll, as for video, so a ready ad
    // is not lost for lack of priorities.
    AdProvider* chosen = LayeredRoll(candidates, mInterstitialLayer, &AdProvider::InterstitialOrder);
    if (!chosen) {
        AdLog::Log("priority select failed");
        chosen = candidates[IntRoll()(static_cast<int>(candidates.size()))];
    }
    As<IAdProviderInterstitial>(chosen)->ShowInterstitial(placement);
    AdLog::Log("Show interstitial " + chosen->ProviderName());
    mIsInterstitialReady = false;
    return chosen->ProviderName();
}

std::string AdDispatcher::ShowWall(const std::string& placement) {
    if (!mWallEnable) return {};
    std::vector<AdProvider*> candidates;
    for (AdProvider* adapter : mAdProvider) {
        auto* kind = As<IAdProviderWall>(adapter);
        if (kind && adapter->Active && adapter->WallEnable() &&
            Answers(adapter, [&] { return kind->IsWallReady(placement); }))
            candidates.push_back(adapter);
    }
    if (candidates.empty()) return "noAd";
    AdProvider* chosen = LayeredRoll(candidates, mWallLayer, &AdProvider::WallOrder);
    if (!chosen) {
        AdLog::Log("wall priority select failed");
        chosen = candidates[IntRoll()(static_cast<int>(candidates.size()))];
    }
    // Remembered before the call, so that reward and spending requests made while the wall opens
    // already reach the right network. It stays set until another wall is shown.
    m_currentWall = As<IAdProviderWall>(chosen);
    m_currentWall->ShowWall(placement);
    AdLog::Log("Show Wall " + chosen->ProviderName());
    mIsWallReady = false;
    return chosen->ProviderName();
}

// Does nothing until a wall has been shown.
void AdDispatcher::WallSpendCurrency(int32_t amount) {
    if (m_currentWall) m_currentWall->SpendCurrency(amount);
}

void AdDispatcher::WallGetReward() {
    if (m_currentWall) m_currentWall->GetWallReward();
}

void AdDispatcher::ApplyConfig(bool firstImpression, const AdTiers& firstImpressionTier,
                               const std::vector<std::string>& bannedProviders, const AdTiers& priorityOrder,
                               const std::string& region, const std::string& configid) {
    AdLog::Verbose("[Config]========== " + region + "-" + configid + " ===========");
    // First-impression settings are replaced each time, even by an empty list. Empty ban and
    // priority lists are skipped, so the earlier ones stay in force.
    SetFirstImpressionInfo(firstImpression, firstImpressionTier);
    if (!bannedProviders.empty()) SetBannedADSDKs(bannedProviders);
    if (!priorityOrder.empty()) SetRemoteConfigPriorityOrder(priorityOrder);
}

// Leaves the tier index and the used flag alone, so a new list continues at the position already
// reached.
void AdDispatcher::SetFirstImpressionInfo(bool enable, std::optional<AdTiers> tiers) {
    m_firstImpressionEnable = enable;
    m_firstImpressionTiers = std::move(tiers);
    AdLog::Verbose(std::string{"Set First impression config done!"} + (enable ? "True" : "False"));
}

// Moves on by one tier. With two tiers the index goes from 0 to 1, and the second call makes it 2,
// which equals the size and ends first impressions. Without a list only the index grows.
void AdDispatcher::SetFirstImpressionUsed() {
    if (m_firstImpressionUsed) return;
    ++m_firstImpressionTierIndex;
    if (m_firstImpressionTiers && m_firstImpressionTierIndex >= static_cast<int32_t>(m_firstImpressionTiers->size()))
        m_firstImpressionUsed = true;
}

void AdDispatcher::SetPlayTimeOut(float seconds) {
    m_playTimeout = seconds;
    AdLog::Verbose("[Config] set player timeout: " + ToText(seconds));
}

void AdDispatcher::SetBannedADSDKs(const std::vector<std::string>& list) {
    // Kept as well as applied, since InitAdProviders checks it when the list is set before Init
    // and there are no adapters yet to switch off.
    m_bannedAD = list;
    for (AdProvider* adapter : mAdProvider) {
        if (std::ranges::find(list, adapter->SDKInfoName()) == list.end()) continue;
        adapter->Active = false;
        adapter->VideoEnable(false);
        AdLog::Log("BannedSDK " + adapter->SDKInfoName());
    }
}

void AdDispatcher::SetRemoteConfigPriorityOrder(const std::optional<AdTiers>& tiers) {
    if (!tiers) return;
    AdLog::Verbose("AdMediationConfig remote priority tiers:" + std::to_string(tiers->size()));
    // Stored before it is applied, so that Init can apply it again if no adapters have been
    // collected yet.
    m_priorityOrder = tiers;
    CheckRemoteReorder();
}

void AdDispatcher::CheckRemoteReorder() {
    if (!m_priorityOrder || m_priorityOrder->empty()) return;
    try {
        AdTiers video;
        for (const auto& tier : *m_priorityOrder) {
            AdWeights kept;
            for (const auto& [name, weight] : tier) {
                if (weight > 0) kept.emplace(name, weight);
            }
            // A tier left empty is still added, because its position is the layer number. From A:0
            // in the first tier and B:4 in the second, B stays in layer 1 and the roll simply
            // passes over layer 0.
            video.push_back(std::move(kept));
        }
        Reorder(AdOrderMap{{"Video", std::move(video)}});
        AdLog::Verbose("[Config]Parse Remote Priority success");
    } catch (const std::exception& e) {
        AdLog::Log(std::string{"[Config]Parse Remote Reorder failed:"} + e.what());
        ZuvFramework::ReportException("AdManager-Parse Remote Reorder failed", e);
    }
}

// Turns tiers of names and weights into one row per name, with the layer as key and the weight as
// value, then gives each adapter its row. A kind that is missing or null keeps its current order.
// A kind with an empty tier list gets 0 layers and empty rows.
void AdDispatcher::Reorder(const AdOrderMap& orders) {
    for (const char* kind : {"Video", "Interstitial", "Wall"}) {
        const auto found = orders.find(kind);
        if (found == orders.end() || !found->second) continue;
        const AdTiers& tiers = *found->second;
        const auto n = static_cast<int32_t>(tiers.size());
        std::map<std::string, AdOrder> table;
        for (int32_t k = 0; k < n; ++k) {
            for (const auto& [name, weight] : tiers[k]) {
                // A row is opened by the first weight of at least 1 and starts with zeros for all
                // layers. Tiers {A:10, B:5} and {B:7} give A the row 10, 0 and B the row 5, 7.
                if (!table.contains(name) && weight >= 1) {
                    AdOrder row;
                    for (int32_t layer = 0; layer < n; ++layer) row[layer] = 0;
                    table.emplace(name, std::move(row));
                }
                if (auto row = table.find(name); row != table.end()) row->second[k] = weight;
            }
        }
        const auto rowOf = [&](const std::string& name) -> const AdOrder* {
            const auto row = table.find(name);
            return row == table.end() ? nullptr : &row->second;
        };
        const std::string which = kind;
        std::string line = which == "Video" ? "VideoEnable:" : "";
        for (AdProvider* adapter : mAdProvider) {
            if (which == "Video") {
                mVideoLayer = n;
                // For video an adapter may be listed under either name, and ProviderName wins if
                // both are present. An adapter without a row gets an empty order and can then be
                // picked only by first impression or the even roll.
                const AdOrder* row = rowOf(adapter->ProviderName());
                if (!row) row = rowOf(adapter->SDKInfoName());
                adapter->VideoOrder = row ? *row : AdOrder{};
                line += adapter->ProviderName() + " ";
            } else {
                const AdOrder* row = rowOf(adapter->ProviderName());
                AdOrder& order = which == "Interstitial" ? adapter->InterstitialOrder : adapter->WallOrder;
                order = row ? *row : AdOrder{};
                if (which == "Interstitial") {
                    mInterstitialLayer = n;
                    // For interstitials and walls, being listed also switches the adapter on or
                    // off. Video only changes the order and leaves VideoEnable as it was.
                    adapter->InterstitialEnable(row != nullptr);
                    AdLog::Log("Interstitial Enable:" + adapter->ProviderName() + " " +
                               (adapter->InterstitialEnable() ? "True" : "False"));
                } else {
                    mWallLayer = n;
                    adapter->WallEnable(row != nullptr);
                    AdLog::Log("Wall Enable:" + adapter->ProviderName() + " " +
                               (adapter->WallEnable() ? "True" : "False"));
                }
            }
        }
        if (which == "Video") {
            mVideoLayer = n;
            AdLog::Log(line);
        } else if (which == "Interstitial") {
            mInterstitialLayer = n;
        } else {
            mWallLayer = n;
        }
    }
}

void AdDispatcher::SetCarrierEnable(bool interstitial, bool video, bool wall) {
    AdLog::Log("set carrier enable:" + ToText(interstitial) + " " + ToText(video) + " " + ToText(wall));
    mInterstitialEnable = interstitial;
    mVideoEnabe = video;
    mWallEnable = wall;
}

// Rolls once over a single tier, using running sums as range borders. Weights 30 and 70 give the
// sums 0, 30 and 100, so a roll of 45 picks the second candidate. The name function decides which
// adapter name is matched against the weights, and candidates not listed there are left out.
AdProvider* AdDispatcher::PriorityRoll(const AdWeights& weights, const std::vector<AdProvider*>& candidates,
                                       const std::function<std::string(AdProvider*)>& name) {
    std::vector<float> sums{0};
    std::vector<AdProvider*> kept;
    float sum = 0;
    for (AdProvider* candidate : candidates) {
        const auto found = weights.find(name(candidate));
        if (found == weights.end()) continue;
        sum += static_cast<float>(found->second);
        sums.push_back(sum);
        kept.push_back(candidate);
    }
    // Also covers the case where no candidate is listed, so the roll below always has a range to
    // work with.
    if (sum == 0) return nullptr;
    if (kept.size() == 1) return kept.front();
    const float roll = FloatRoll()(sum);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (sums[i] <= roll && roll < sums[i + 1]) return kept[i];
    }
    // A roll equal to the full sum lies outside the last half-open range and ends here as null.
    return nullptr;
}

// Does the layered choice on plain names and reports the winning layer through level, or -1 with
// no result. Every name in avail needs a row in table, as at() throws otherwise.
std::optional<std::string> AdDispatcher::LegacyPriorityRoll(int32_t maxlevel,
                                                            const std::map<std::string, AdOrder>& table,
                                                            const std::vector<std::string>& avail, int32_t& level) {
    for (level = 0; level < maxlevel; ++level) {
        std::vector<std::pair<const std::string*, int32_t>> layer;
        for (const auto& name : avail) {
            const AdOrder& row = table.at(name);
            if (const auto found = row.find(level); found != row.end() && found->second > 0)
                layer.emplace_back(&name, found->second);
        }
        if (layer.empty()) continue;
        // The layer holds pointers into avail, so the chosen name is copied into the result.
        return *LayerRoll(layer);
    }
    level = -1;
    return std::nullopt;
}

void AdDispatcher::OnFocus(bool focused) {
    // Inactive adapters are told as well, since the list is not filtered here.
    for (AdProvider* adapter : mAdProvider) adapter->onApplicationFocused(focused);
}

}  // namespace Zuv

DEFINE_COMPONENT(Zuv::AdDispatcher)
