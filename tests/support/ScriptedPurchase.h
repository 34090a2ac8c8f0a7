#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "sdk/iap/IAPStoreSDK.h"

// Plays the platform's store and the maker's purchase service for the purchase module:
//
//     ScriptedPurchase shop;
//     shop.payOutcomes = {Zuv::IAPResult::Cancel};
//     Zuv::IAPManager::Instance().SetStore(shop.MakeSDK());
//
// Its state lives here, outside the app, so that a purchase cut short by a restart can be found again in the next
// app. Answers come at the start of the next frame, as a platform's would.
class ScriptedPurchase {
public:
    // How the next payments end, in order; once they are used up, every payment goes through.
    std::deque<Zuv::IAPResult> payOutcomes;
    // The verification never answers, as if the app had quit while it ran.
    bool holdVerification = false;
    // Refuses the verifications of so many deals.
    int verifyRefusals = 0;
    // Refuses to move the purchases of an older client id.
    bool refuseClientMove = false;

    std::unique_ptr<Zuv::IAPStoreSDK> MakeSDK();

    // What the service has seen.
    int payments = 0;
    std::vector<Zuv::IAPDeal> verified;       // Not yet processed.
    std::vector<std::string> processed;       // Transaction ids.
    std::vector<std::string> verifyRequests;  // Transaction ids, in order.
    std::vector<std::string> clientMoves;     // "old id>user", in order.

private:
    class SDK;
};
