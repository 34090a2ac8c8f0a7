#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "sdk/core/BridgeTest.h"
#include "sdk/core/bridge/APIDispatcher.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/engage/AdManager.h"
#include "sdk/engage/AdRecords.h"

// Plays one ad network's native SDK behind the bridge: it hears what the adapter sends and answers readiness; the
// test sends the SDK's own messages with Say.
struct NetworkSide : Zuv::API::IAPIReceiver {
    std::string protocol;
    std::vector<std::string> heard;
    bool ready = false;
    bool answers = true;         // false: the readiness call gets no reply, as with an SDK that never answers
    std::deque<bool> nextReady;  // answers to the next readiness calls, before `ready` applies again
    std::optional<std::string> damagedReady;  // set: once `nextReady` is spent, the reply carries this text, no flag

    void SDKInit(std::optional<Zuv::Table> data) {
        heard.push_back("SDKInit " + Zuv::JsonHelper::Compact(Zuv::ToJson(data)));
    }
    void InitPlacements(std::optional<std::vector<std::string>> list) {
        heard.push_back("InitPlacements " + Join(list.value_or(std::vector<std::string>{}), ","));
    }
    void Load(std::optional<std::string> placement) { heard.push_back("LoadVideoAd " + placement.value_or("-")); }
    void Show(std::optional<std::string> placement) { heard.push_back("ShowVideoAd " + placement.value_or("-")); }
    std::optional<Zuv::API::APIMessage> Ready(std::optional<std::string>) {
        if (!answers) return std::nullopt;
        auto reply = Zuv::API::APIMessage::Create(protocol, "IsVideoAdReadyRet");
        bool answer = ready;
        const bool answeredNext = !nextReady.empty();
        if (!nextReady.empty()) {
            answer = nextReady.front();
            nextReady.pop_front();
        }
        if (damagedReady && !answeredNext) {
            reply.property("ready", *damagedReady);
        } else {
            reply.property("ready", answer);
        }
        return reply;
    }
    void VungleInit(std::optional<std::string> placementId, std::optional<std::string> appId) {
        heard.push_back("init " + placementId.value_or("-") + " " + appId.value_or("-"));
    }
    void VungleLoad() { heard.push_back("loadVideoAd"); }
    void VungleShow() { heard.push_back("showVideoAd"); }
    std::optional<Zuv::API::APIMessage> VungleReady() { return Ready(std::nullopt); }

    static void ListAPIMethods(Zuv::API::APIMethodTable<NetworkSide>& table) {
        table.Method("SDKInit", &NetworkSide::SDKInit, {"data"});
        table.Method("InitPlacements", &NetworkSide::InitPlacements, {"videoPlacements"});
        table.Method("LoadVideoAd", &NetworkSide::Load, {"placement"});
        table.Method("ShowVideoAd", &NetworkSide::Show, {"placement"});
        table.Method("IsVideoAdReady", &NetworkSide::Ready, {"placement"});
        table.Method("init", &NetworkSide::VungleInit, {"placementId", "appId"});
        table.Method("loadVideoAd", &NetworkSide::VungleLoad, {});
        table.Method("showVideoAd", &NetworkSide::VungleShow, {});
        table.Method("isVideoAdReady", &NetworkSide::VungleReady, {});
    }

    // One message from the SDK, with its parameters as JSON members: Say("OnVideoAdLoad", R"("success":true)").
    void Say(std::string_view method, std::string_view members = {}) const {
        std::string text = R"({"@PRTO":")" + protocol + R"(","@MET":")" + std::string{method} + "\"";
        if (!members.empty()) text += "," + std::string{members};
        Zuv::API::APIDispatcher::instance()->OnReceiveMsg(text + "}");
    }
};

// A fresh app whose ad settings make the named networks active, each played by a NetworkSide; the mediation
// document is the test's, and rolls are the test's when it sets them.
class AdTest : public SdkTest {
protected:
    AdTest() {
        ScriptedNativeSide::Silent();
        Zuv::DnsLocationDetector::settings().resolve = [](const std::string&, auto done) { done({}); };
    }

    // Records: {"AdMobAdSDKInfo", R"("AppId":"app","AdUnitIdVideo":"unit")"}.
    void UseNetworks(const std::vector<std::pair<std::string, std::string>>& records) {
        std::string list;
        for (const auto& [name, fields] : records) {
            if (!list.empty()) list += ",";
            list += R"({"$type":"Zuv.)" + name + R"(","IsActive":true)" + (fields.empty() ? "" : "," + fields) + "}";
        }
        WriteAsset(
            "Zuv/AdManagerConfig.txt",
            R"({"$type":"Zuv.BaseManager.SaveHelper","platform":2,"region":0,"sdks":{"$type":"Zuv.BaseManager.PlatformSDKs","Android":{"$type":"Zuv.BaseManager.SDKInfoList","$values":[)" +
                list + R"(]}},"customDic":{"$type":"Zuv.ConfigDic"}})");
    }

    NetworkSide& Side(const std::string& protocol) {
        auto& side = sides[protocol];
        if (side.protocol.empty()) {
            side.protocol = protocol;
            Zuv::API::APIDispatcher::instance()->RegistRemoteReceiver(side, protocol);
        }
        return side;
    }

    // The document that the next pull answers with; none answers "no document".
    void ServeConfig(std::optional<std::string> json) {
        served = std::move(json);
        Zuv::AdManager::MediationConfigSource() = [this](auto callback) {
            if (!served) return callback(nullptr);
            const auto object = Zuv::JsonHelper::Parse(*served).as_object();
            callback(&object);
        };
    }

    Zuv::AdManager& Ads() {
        if (!served.has_value() && !configSet) ServeConfig(std::nullopt);
        configSet = true;
        auto& manager = *Zuv::AdManager::instance();
        manager.Init();
        return manager;
    }
    static Zuv::AdDispatcher& Dispatcher() { return *Zuv::AdDispatcher::instance(); }

    std::map<std::string, NetworkSide> sides;
    std::optional<std::string> served;
    bool configSet = false;
};
