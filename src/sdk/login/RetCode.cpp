/*
 * Gives the English text for a result code.
 */
#include "sdk/login/RetCode.h"

namespace Zuv {

// RetCode has a fixed underlying type, so the cast is valid for any int32_t. A number without an
// enumerator, such as 8402, matches no case and gets the general text at the end, as ER_UNKNOWN
// does.
std::string RetCodeMessage(int32_t code) {
    switch (static_cast<RetCode>(code)) {
        case RetCode::OK: return "OK";
        case RetCode::ER_NETWORK: return "The account service cannot be reached.";
        case RetCode::ER_TIMEOUT: return "The account service did not answer in time.";
        case RetCode::ER_SERVER: return "The account service failed.";
        case RetCode::ER_NO_PROVIDER: return "This way of signing in is not available on this device.";
        case RetCode::ER_AUTH_FAILED: return "The sign-in was refused.";
        case RetCode::ER_NOT_SIGNED_IN: return "Nobody is signed in.";
        case RetCode::ER_SESSION_INVALID: return "The sign-in has expired.";
        case RetCode::ER_BIND_AUTH_IN_USE: return "This sign-in belongs to another account.";
        case RetCode::ER_AUTH_CANCELLED: return "The sign-in was cancelled.";
        case RetCode::ER_UNKNOWN: break;
    }
    return "The sign-in failed.";
}

}  // namespace Zuv
