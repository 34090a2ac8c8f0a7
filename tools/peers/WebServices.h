#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "support/HttpPeer.h"

namespace CLI {
class App;
}
namespace boost::json {
class object;
}

// The maker's web services on loopback, for a game that henhouse-peer serves: the account service, the configuration
// portal, the event report of the maker's analytics and the game-analytics service, each under a path of its own on
// one HTTP port.
//
//     /account/...      signin, account, bind, unbind, switch, transfer, link/create, link/apply, logout
//     /portal/...       generalconfig, the list of a configuration's documents, and the advert mediation's document
//     /report?...       one analytics event a request, its keys in the query
//     /ga/v2/KEY/...    init and events of the game analytics, signed with the secret of these settings
//
// WriteSettings writes the content that points a game at them, for the game's --assets folder: the game itself
// sends nothing to any of them unless its settings name them.
class WebServices {
public:
    WebServices(const std::string& host, int port);
    int Port() const { return peer.Port(); }
    std::string BaseUrl() const;

    // Into DIR: the common configuration with the services' addresses, the analytics settings with both
    // services on, and the game's settings with the account service; each made from the game's own content.
    void WriteSettings(const std::filesystem::path& folder) const;

    // Names on standard error each request that no service answered, once.
    void Step();

    // A line for each service: how many requests it answered well, how many it refused, and how many events came
    // again with a guid that had come before.
    struct Tally {
        int answered = 0;
        int refused = 0;
        int twice = 0;
    };
    std::map<std::string, Tally> Tallies() const;
    void WriteReport(const std::filesystem::path& path) const;

    // The analytics secret, made afresh for each run.
    const std::string& Secret() const { return secret; }

private:
    struct Account {
        std::string userid;
        std::vector<std::string> logins;  // "provider:token"
    };

    HttpPeer::Reply AccountService(const std::string& operation, const HttpPeer::Request& request);
    // The account service's parts, each called with the lock held.
    HttpPeer::Reply Refuse(const std::string& operation, int code, std::string message);
    HttpPeer::Reply Answer(const std::string& operation, boost::json::object fields);
    std::string OpenSession(size_t account);
    HttpPeer::Reply SignIn(const boost::json::object& body);
    HttpPeer::Reply MoveSignIn(const std::string& operation, const boost::json::object& body,
                               std::map<std::string, size_t>::iterator held);
    HttpPeer::Reply Report(const HttpPeer::Request& request);
    HttpPeer::Reply Portal(const HttpPeer::Request& request);
    HttpPeer::Reply GameAnalytics(bool isInit, const HttpPeer::Request& request);
    void Count(const std::string& service, bool answered);

    std::string host;
    std::string secret;

    mutable std::mutex mutex;  // The peer answers on a thread of its own.
    std::map<std::string, Tally> tallies;
    std::vector<Account> accounts;
    std::map<std::string, size_t> sessions;   // session -> account
    std::map<std::string, size_t> transfers;  // transfer token -> account
    std::map<std::string, size_t> linkCodes;  // link code -> account
    std::set<std::string> eventIds;           // the guids of the events reported
    int issued = 0;
    // Last, so that it stops answering before what its answers use goes.
    HttpPeer peer;
};

// henhouse-peer's options for the web services: --web-port, --web-settings and --web-report.
struct WebOptions {
    int port = 0;
    std::filesystem::path settings, report;
    bool wanted = false;

    void Add(CLI::App& commandLine);
    // The services on HOST, with their settings written, or none when no option asked for them.
    std::unique_ptr<WebServices> Start(const std::string& host) const;
    // On stopping: the report, if asked for.
    void Finish(const WebServices* services) const;
};
