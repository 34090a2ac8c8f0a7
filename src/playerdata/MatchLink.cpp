/*
 * Remembers the match client installed last and hands it out; a later install replaces it.
 */
#include "playerdata/MatchLink.h"

namespace PlayerData {

namespace {
Ref<Component> installed;
}

void MatchLink::Install(Ref<Component> matchClient) {
    installed = matchClient;
}

Ref<Component> MatchLink::Installed() {
    return installed;
}

}  // namespace PlayerData
