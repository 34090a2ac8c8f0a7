#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/core/Singleton.h"

// Which region's services to use, told by how two probe names resolve from here: each answer that holds the address
// of a well-known public resolver of a region scores for it. A probe runs at start-up and a minute after the last.
namespace Zuv {

class DnsLocationDetector {
public:
    enum class ResultEnum { Faild = 0, China = 1, Global = 2 };

    struct Address {
        std::string text;
        bool ipv6 = false;
    };
    struct Reference {
        Address address;
        int64_t weight = 0;
    };
    // Looks a name up off the main thread and calls back from any thread, once, with what it found (nothing on
    // failure).
    using Resolver = std::function<void(const std::string& name, std::function<void(std::vector<Address>)> done)>;

    // What the probe asks and recognises; settings, changed by tests.
    struct Settings {
        std::string chinaProbeHost = "probe-cn.henhouse.invalid";
        std::string globalProbeHost = "probe-global.henhouse.invalid";
        std::vector<Reference> references{{{"223.5.5.5", false}, 1000},
                                          {{"2400:3200::1", true}, 10000},
                                          {{"8.8.8.8", false}, 10},
                                          {{"2001:4860:4860::8888", true}, 100}};
        Resolver resolve;  // The system's name resolution when empty.
    };
    static Settings& settings();

    static constexpr int64_t MAX_WAIT_TIME_MS = 5000;

    explicit DnsLocationDetector(int oncetoken);

    int oncetoken() const { return token; }
    bool IsDone() const { return counts->done > 0; }
    ResultEnum Result() const { return result; }
    int64_t Score() const { return counts->score; }

    // Starts both look-ups; throws when this run was started before.
    void Start();
    // Called after each fixed step: settles the verdict once both names are answered, something scored, or time ran
    // out. True once done.
    bool Check();
    void QueryDns(const std::string& name);

private:
    struct Counts {
        std::atomic<int64_t> score = 0;
        std::atomic<int64_t> finished = 0;
        std::atomic<int64_t> done = 0;
    };

    int token;
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    ResultEnum result = ResultEnum::Faild;
    bool used = false;
    int64_t startedMs = 0;
};

using DnsResult = DnsLocationDetector::ResultEnum;

// Repeats the probe, keeps its last verdict and tells who asks.
class DnsChecker : public SingletonComponentClass<DnsChecker> {
public:
    COMPONENT(DnsChecker, SingletonComponentClass<DnsChecker>)

    using ResultDelegate = std::function<void(DnsResult)>;
    // Once after the first scene: a probe now.
    static void RuntimeLoad();

    // A probe on the next frame, unless one runs.
    void Init();
    // Calls back once with the verdict of the running probe, or of one started now. A check asked for from within
    // such a callback gets the next probe's verdict.
    void MakeCheck(ResultDelegate callback = {});
    // Calls back at once with the last verdict that was not Faild, if any.
    void MakeCheckFast(ResultDelegate callback);

    DnsResult result = DnsResult::Faild;
    std::optional<DnsResult> m_lastSuccessfulResult;
    // Raised when a verdict differs from the one before.
    Event<DnsResult> DNSResultHandler;
    float _timeIntervel = 60;
    bool IsProbing() const { return _dld != nullptr; }

protected:
    void OnStep() override;

private:
    void StartProbe(std::optional<ResultDelegate> callback);
    Routine RunProbe(std::shared_ptr<DnsLocationDetector> run);

    std::shared_ptr<DnsLocationDetector> _dld;
    float _escapedtime = 0;
    std::map<int, std::vector<ResultDelegate>> m_callbacks;
};

// Turns verdicts into region changes, and watches whether the network can be reached.
class NetworkManager : public SingletonComponentClass<NetworkManager> {
public:
    COMPONENT(NetworkManager, SingletonComponentClass<NetworkManager>)

    enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

    Event<NetworkReachability> evtNetworkReachabilityChanged;
    // Raised with China or Global when a verdict names another region than the last (Global at first).
    Event<DnsResult> evtNetworkLocationChanged;

protected:
    void onAwake() override;
    void OnStep() override;

private:
    void CheckNetworkStatus();
    void onDNSLocationChanged(DnsResult result);

    NetworkReachability m_lastReachability = NetworkReachability::NotReachable;
    DnsResult m_lastDNSLocation = DnsResult::Global;
    double m_lastTime = 0;
};

const char* ToString(DnsResult result);

}  // namespace Zuv
