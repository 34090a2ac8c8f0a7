#include "sdk/core/web/RegionProbe.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <stdexcept>
#include <thread>

#include "engine/core/AppStatic.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "sdk/core/Helper.h"
#include "sdk/core/ZuvFramework.h"

namespace Zuv {

namespace {

AppStatic<DnsLocationDetector::Settings> probeSettings;

// The system's look-up, on a thread of its own so that a slow resolver holds up nobody.
void SystemResolve(const std::string& name, std::function<void(std::vector<DnsLocationDetector::Address>)> done) {
    std::thread{[name, done = std::move(done)] {
        std::vector<DnsLocationDetector::Address> found;
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        if (!BasisHelper::IsReservedName(name) && getaddrinfo(name.c_str(), nullptr, &hints, &list) == 0) {
            for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
                char text[INET6_ADDRSTRLEN] = {};
                if (entry->ai_family == AF_INET) {
                    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, text,
                              sizeof text);
                    found.push_back({text, false});
                } else if (entry->ai_family == AF_INET6) {
                    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr, text,
                              sizeof text);
                    found.push_back({text, true});
                }
            }
            freeaddrinfo(list);
        }
        done(std::move(found));
    }}.detach();
}

}  // namespace

const char* ToString(DnsResult result) {
    switch (result) {
        case DnsResult::China: return "China";
        case DnsResult::Global: return "Global";
        default: return "Faild";
    }
}

DnsLocationDetector::Settings& DnsLocationDetector::settings() {
    return *probeSettings;
}

DnsLocationDetector::DnsLocationDetector(int oncetoken) : token(oncetoken) {}

void DnsLocationDetector::Start() {
    if (used) throw std::logic_error{"instance has already stared."};
    used = true;
    startedMs = Clock::Milliseconds();
    QueryDns(settings().chinaProbeHost);
    QueryDns(settings().globalProbeHost);
}

void DnsLocationDetector::QueryDns(const std::string& name) {
    const Resolver& resolve = settings().resolve ? settings().resolve : Resolver{&SystemResolve};
    // The references are copied: the answer may come after the app has gone.
    resolve(name, [counts = counts, references = settings().references](std::vector<Address> addresses) {
        for (const Address& address : addresses) {
            for (const Reference& reference : references) {
                if (reference.address.text == address.text && reference.address.ipv6 == address.ipv6) {
                    counts->score += reference.weight;
                    break;
                }
            }
        }
        ++counts->finished;
    });
}

bool DnsLocationDetector::Check() {
    if (IsDone()) return true;
    const int64_t score = counts->score;
    if (counts->finished < 2 && score <= 0 && Clock::Milliseconds() - startedMs < MAX_WAIT_TIME_MS) return false;
    result = score >= 1000 ? ResultEnum::China : score >= 10 ? ResultEnum::Global : ResultEnum::Faild;
    ++counts->done;
    return true;
}

DEFINE_COMPONENT(DnsChecker)

void DnsChecker::RuntimeLoad() {
    const Ref<DnsChecker> checker = instance();
    if (!checker->_dld) checker->_escapedtime = checker->_timeIntervel;
    checker->MakeCheck();
}

void DnsChecker::Init() {
    if (!_dld) _escapedtime = _timeIntervel;
}

void DnsChecker::StartProbe(std::optional<ResultDelegate> callback) {
    auto run = std::make_shared<DnsLocationDetector>(BasisHelper::NewOnceToken());
    if (callback) m_callbacks[run->oncetoken()] = {std::move(*callback)};
    _dld = run;
    StartRoutine("probe", RunProbe(run));
}

Routine DnsChecker::RunProbe(std::shared_ptr<DnsLocationDetector> run) {
    run->Start();
    while (!run->Check()) co_await NextFixedStep{};
}

void DnsChecker::MakeCheck(ResultDelegate callback) {
    if (!_dld) {
        // A missing callback is kept too, so that the token has its list.
        StartProbe(std::move(callback));
        return;
    }
    if (callback) m_callbacks[_dld->oncetoken()].push_back(std::move(callback));
}

void DnsChecker::MakeCheckFast(ResultDelegate callback) {
    if (!callback) return;
    if (m_lastSuccessfulResult) {
        ZuvFramework::Log(std::string{"DNSCheckFast use last success result: "} + ToString(*m_lastSuccessfulResult));
        callback(*m_lastSuccessfulResult);
        return;
    }
    ZuvFramework::Log("DNSCheckFast start check");
    MakeCheck(std::move(callback));
}

void DnsChecker::OnStep() {
    _escapedtime += Time::DeltaTime;
    if (_escapedtime >= _timeIntervel && !_dld) StartProbe(std::nullopt);
    if (!_dld || !_dld->IsDone()) return;
    const std::shared_ptr<DnsLocationDetector> done = std::exchange(_dld, nullptr);
    _escapedtime = 0;
    const DnsResult verdict = done->Result();
    if (result != verdict) DNSResultHandler(verdict);
    result = verdict;
    if (result != DnsResult::Faild) {
        ZuvFramework::Log(std::string{"DNSCheck receive result:"} + ToString(result));
        m_lastSuccessfulResult = result;
    }
    // The probe is over before anyone hears of it, so that a check asked for now starts the next one.
    const auto waiting = m_callbacks.extract(done->oncetoken());
    if (!waiting) return;
    for (const ResultDelegate& callback : waiting.mapped()) {
        if (callback) callback(result);
    }
}

DEFINE_COMPONENT(NetworkManager)

void NetworkManager::onAwake() {
    DnsChecker::instance()->DNSResultHandler.Add(this, &NetworkManager::onDNSLocationChanged);
}

void NetworkManager::OnStep() {
    const double now = Clock::Seconds();
    if (now - m_lastTime <= 1) return;
    CheckNetworkStatus();
    m_lastTime = now;
}

void NetworkManager::CheckNetworkStatus() {
    const NetworkReachability now = Device::IsNetworkReachable() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                                 : NetworkReachability::NotReachable;
    if (now == m_lastReachability) return;
    m_lastReachability = now;
    evtNetworkReachabilityChanged(now);
}

void NetworkManager::onDNSLocationChanged(DnsResult result) {
    if (result == DnsResult::Faild || result == m_lastDNSLocation) return;
    m_lastDNSLocation = result;
    evtNetworkLocationChanged(result);
}

}  // namespace Zuv
