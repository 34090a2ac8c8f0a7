#include "playerdata/BackendLine.h"

#include "backend/DBClient.h"

namespace PlayerData {

void BackendLine::Advance() {
    while (!requests.empty() && !*requests.front().isOpen) requests.pop_front();
    if (requests.empty()) return;
    Request& next = requests.front();
    if (next.send && next.client) std::exchange(next.send, nullptr)(*next.client);
}

void BackendLine::Step() {
    Advance();
    if (requests.empty() || requests.front().client) return;
    const auto fail = std::move(requests.front().fail);
    requests.pop_front();
    fail();
}

}  // namespace PlayerData
