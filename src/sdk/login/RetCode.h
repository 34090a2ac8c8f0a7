#pragma once

#include <cstdint>
#include <string>

namespace Zuv {

// The results of the account service and of the sign-in providers. The numbers travel and are shown to players.
enum class RetCode : int32_t {
    OK = 0,
    ER_UNKNOWN = 1,
    ER_NETWORK = 1001,
    ER_TIMEOUT = 1002,
    ER_SERVER = 1003,
    ER_NO_PROVIDER = 8001,  // No sign-in provider of that kind exists on this device.
    ER_AUTH_FAILED = 8401,
    ER_NOT_SIGNED_IN = 8403,
    ER_SESSION_INVALID = 8404,
    ER_BIND_AUTH_IN_USE = 8701,  // The provider's sign-in belongs to another account already.
    ER_AUTH_CANCELLED = 84011,
};

// What the player is told.
std::string RetCodeMessage(int32_t code);

}  // namespace Zuv
