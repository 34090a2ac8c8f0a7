/*
 * Holds the run's choice of backend and builds the client for it. ChooseServer has to run before
 * Server or CreateClient can give anything but the offline answer.
 */
#include "app/OnlineRoad.h"

#include "backend/DBClient.h"
#include "data/config/InGameConfig.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"

namespace OnlineRoad {
namespace {

AppStatic<std::optional<ServerAddress>> chosen;

}  // namespace

std::optional<ServerAddress> ParseServer(std::string_view text) {
    // The last colon splits the text, so a host may hold colons itself: "::1:8080" gives host
    // "::1" and port 8080. ":80" has no host and is refused, as are the ports 0 and 70000.
    const size_t colon = text.rfind(':');
    if (colon == text.npos || colon == 0) return std::nullopt;
    const std::optional<int> port = TryParse<int>(text.substr(colon + 1));
    if (!port || *port < 1 || *port > UINT16_MAX) return std::nullopt;
    return ServerAddress{std::string{text.substr(0, colon)}, *port};
}

void ChooseServer(std::string_view option) {
    const std::string text{option.empty() ? std::string_view{InGameConfig::Config().backendServer} : option};
    *chosen = std::nullopt;
    // The old choice is already cleared, so empty text from both sources leaves the run offline.
    if (text.empty()) return;
    *chosen = ParseServer(text);
    if (!*chosen) throw std::invalid_argument{Format("\"{0}\" is not HOST:PORT", text)};
}

const std::optional<ServerAddress>& Server() {
    return *chosen;
}

Ref<DBClient> CreateClient() {
    const auto& server = Server();
    if (!server) return {};
    const Ref<SceneObject> host = SceneObject::Create("DBServer");
    host->tag = DBClient::Tag;
    const Ref<DBClient> client = host->Add<DBClient>();
    // If the name cannot be resolved, the name itself is used as the address.
    const std::string address = DrelkClientLib::ResolveHost(server->host).value_or(server->host);
    client->ServerIp = client->GameIP = client->GameDomain = address;
    client->ServerPort = server->port;
    return client;
}

}  // namespace OnlineRoad
