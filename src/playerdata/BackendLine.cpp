#include "playerdata/BackendLine.h"

#include "backend/DBClient.h"
#include "playerdata/system/PD_Net.h"

namespace PlayerData {

void BackendLine::Advance() {
    while (!requests.empty() && !*requests.front().isOpen) requests.pop_front();
    if (requests.empty()) return;
    Request& next = requests.front();
    // Over a link that is found again, the player's requests wait for the new sign-in.
    if (next.send && next.client && !PD_Net::IsSigningInAnew()) std::exchange(next.send, nullptr)(*next.client);
}

void BackendLine::Step() {
    Advance();
    if (requests.empty() || requests.front().client) return;
    const auto fail = std::move(requests.front().fail);
    requests.pop_front();
    fail();
}

}  // namespace PlayerData
