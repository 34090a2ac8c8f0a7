#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

class DBClient;

// Whether this run plays online, and against which backend.
namespace OnlineRoad {

struct ServerAddress {
    std::string host;
    int port = 0;
    friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};

// "HOST:PORT", with a port of 1 to 65535. Nothing for any other text.
std::optional<ServerAddress> ParseServer(std::string_view text);

// The option given at the start, or else the build's setting; empty text for neither. Throws std::invalid_argument
// when the chosen text is no address.
void ChooseServer(std::string_view option);
// Nothing: the game plays offline.
const std::optional<ServerAddress>& Server();

// The backend client for the chosen server, kept across scenes; the match client reads the match server from it.
// Empty offline.
Ref<DBClient> CreateClient();

}  // namespace OnlineRoad
