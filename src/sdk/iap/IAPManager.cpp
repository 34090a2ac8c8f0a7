/*
 * Takes a purchase from payment to answer through a platform store, and keeps a text log of paid
 * deals. Control runs through nested callbacks: pay, log, save, verify, mark, save again, answer.
 * The queries lead to AskService, which merges the service's open deals into the log, and each
 * then shapes the answer for its caller. The log is shared by all these steps, so a callback finds
 * its deal again by transaction id. Init comes first, as it fills the products and reads the log
 * that SaveLog rewrites whole.
 */
#include "sdk/iap/IAPManager.h"

#include <algorithm>

#include <boost/json.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "sdk/core/Stores.h"

namespace Zuv {

// Failed leaves the switch for the last return, so a value outside the enum also reads as
// "Failed". The query callbacks compare with the "OK" text to tell success, so changing it here
// changes it for them too.
std::string_view ResultText(IAPResult result) {
    switch (result) {
        case IAPResult::Ok: return "OK";
        case IAPResult::Cancel: return "Cancel";
        case IAPResult::Failed: break;
    }
    return "Failed";
}

IAPManager& IAPManager::Instance() {
    static AppStatic<IAPManager> instance;
    return *instance;
}

// May be called again: the products are replaced each time, but the log is read only while isInit
// is false, so a second call does not overwrite the deals in memory with the file. Products and
// log are both in place before the event and the answer go out.
void IAPManager::Init(std::vector<IAPProductInfo> list, Callback<IAPResult> done) {
    products.clear();
    for (IAPProductInfo& product : list) {
        // The key needs its own copy: moving product.sku into it would leave the stored product
        // without its sku. When two products share a sku, the later one wins.
        std::string sku = product.sku;
        products.insert_or_assign(std::move(sku), std::move(product));
    }
    if (!isInit) LoadLog();
    isInit = true;
    EventOnProductRefreshed(products);
    done(store ? IAPResult::Ok : IAPResult::Failed);
}

void IAPManager::PurchaseItem(std::string_view sku, DealsCallback done) {
    if (userId.empty()) return done(std::string{NoUser}, userId, {}, {});
    if (!store) return done(std::string{NoStore}, userId, {}, {});
    const auto product = products.find(sku);
    if (product == products.end()) return done("Failed:sku not found: " + std::string{sku}, userId, {}, {});
    // Copied because SetIAPUser can change userId while the store is still busy. Verification and
    // answer must name the user who started the payment.
    const std::string user = userId;
    const auto paid = [this, user, done](IAPResult result, IAPDeal deal) {
        Log::Info("IAP pay {}: {}", deal.PayItem, ResultText(result));
        if (result != IAPResult::Ok) return done(std::string{ResultText(result)}, user, {}, {});
        // Booked before it is verified: from here on a quit must not lose it.
        if (!Find(deal.TransactionID)) log.push_back({deal});
        // A new deal is written with the state "--". If the app ends before the verification
        // answers, QueryAllPurchase finds it by that state and verifies it again.
        SaveLog();
        const auto verified = [this, user, deal, done](IAPResult check, const std::string& why) {
            Log::Info("IAP verify {}: {} {}", deal.TransactionID, ResultText(check), why);
            // The deal stays in the log unverified, so a later QueryAllPurchase retries it. A
            // reason of "timeout" reaches the caller as "Failed:timeout".
            if (check != IAPResult::Ok) return done("Failed:" + why, user, {}, {});
            // Looked up again instead of keeping a pointer from the payment step: the log may have
            // grown or been reloaded meanwhile, and a pointer into the vector would dangle.
            if (Logged* entry = Find(deal.TransactionID)) entry->verified = true;
            SaveLog();
            done(std::string{ResultText(IAPResult::Ok)}, user, {deal}, {});
        };
        store->Verify(user, deal, {Unowned, verified});
    };
    store->Pay(user, product->second, {Unowned, paid});
}

void IAPManager::QueryAllPurchase(DealsCallback done) {
    if (userId.empty()) return done(std::string{NoUser}, userId, {}, {});
    if (!store) return done(std::string{NoStore}, userId, {}, {});
    std::vector<IAPDeal> waiting;
    for (const Logged& entry : log) {
        // A closed deal is left out even if it was never verified. Of three deals in the states
        // "v-", "--" and "-p", only the second goes to VerifyNext.
        if (!entry.verified && !entry.processed) waiting.push_back(entry.deal);
    }
    VerifyNext(std::move(waiting), std::move(done));
}

// Verifies one deal at a time, from the back of the list: each answer starts the next call with a
// shorter list, and the empty list hands over to AskService. For A, B and C the order is C, B, A,
// then the service. A failed check does not stop the chain or reach the caller; that deal just
// stays unverified in the log.
void IAPManager::VerifyNext(std::vector<IAPDeal> waiting, DealsCallback done) {
    if (waiting.empty()) return AskService(std::move(done));
    const IAPDeal deal = waiting.back();
    waiting.pop_back();
    const auto verified = [this, deal, waiting, done](IAPResult check, const std::string& why) {
        Log::Info("IAP verify again {}: {} {}", deal.TransactionID, ResultText(check), why);
        if (check == IAPResult::Ok) {
            if (Logged* entry = Find(deal.TransactionID)) entry->verified = true;
            SaveLog();
        }
        VerifyNext(waiting, done);
    };
    store->Verify(userId, deal, {Unowned, verified});
}

// Shared end of the queries. The open list is the service's answer as it came, while the closed
// list is taken from the log; a failed answer gives neither and leaves the log untouched.
void IAPManager::AskService(DealsCallback done) {
    const std::string user = userId;
    const auto answer = [this, user, done](IAPResult result, std::vector<IAPDeal> open) {
        if (result != IAPResult::Ok) return done(std::string{ResultText(result)}, user, {}, {});
        std::vector<IAPDeal> closed;
        for (const Logged& entry : log) {
            if (entry.processed) closed.push_back(entry.deal);
        }
        // The service may know deals that this device never logged, such as those of a reinstall.
        for (const IAPDeal& deal : open) {
            // Entered as verified, because the service lists only deals it has already checked.
            // The state becomes "v-", so QueryAllPurchase does not send the deal for verification
            // again.
            if (!Find(deal.TransactionID)) log.push_back({deal, true});
        }
        SaveLog();
        done(std::string{ResultText(IAPResult::Ok)}, user, std::move(open), std::move(closed));
    };
    store->QueryUnprocessed(user, {Unowned, answer});
}

void IAPManager::QueryUnprocessedPurchase(OpenDealsCallback done) {
    if (userId.empty()) return done(std::string{NoUser}, userId, {});
    if (!store) return done(std::string{NoStore}, userId, {});
    AskService({Unowned, [done](std::string result, std::string user, std::vector<IAPDeal> open, std::vector<IAPDeal>) {
                    done(std::move(result), std::move(user), std::move(open));
                }});
}

namespace {
// No deals give an empty array, so both keys of the details are present even for a user without
// purchases.
boost::json::array DealsJson(const std::vector<IAPDeal>& deals) {
    boost::json::array list;
    for (const IAPDeal& deal : deals) {
        list.push_back(boost::json::object{{"TransactionID", deal.TransactionID},
                                           {"PayItem", deal.PayItem},
                                           {"ExtraInfo", deal.ExtraInfo},
                                           {"ZUVOrderID", deal.ZUVOrderID}});
    }
    return list;
}
}  // namespace

void IAPManager::QueryAllDetails(Callback<std::string, std::string, std::string> done) {
    if (userId.empty()) return done(std::string{NoUser}, userId, {});
    if (!store) return done(std::string{NoStore}, userId, {});
    AskService(
        {Unowned, [done](std::string result, std::string user, std::vector<IAPDeal> open, std::vector<IAPDeal> closed) {
             // On failure the JSON text is empty, not an object with two empty arrays, so it
             // cannot be mistaken for a user without deals.
             if (result != ResultText(IAPResult::Ok)) return done(std::move(result), std::move(user), {});
             const boost::json::object details{{"unprocessed", DealsJson(open)}, {"processed", DealsJson(closed)}};
             done(std::move(result), std::move(user), boost::json::serialize(details));
         }});
}

void IAPManager::QueryAllSubscriptions(Callback<std::string, std::string, std::vector<IAPSubscriptionInfo>> done) {
    if (userId.empty()) return done(std::string{NoUser}, userId, {});
    if (!store) return done(std::string{NoStore}, userId, {});
    AskService({Unowned, [this, done](std::string result, std::string user, std::vector<IAPDeal> open,
                                      std::vector<IAPDeal> closed) {
                    if (result != ResultText(IAPResult::Ok)) return done(std::move(result), std::move(user), {});
                    std::vector<IAPSubscriptionInfo> subscriptions;
                    const auto add = [&](const std::vector<IAPDeal>& deals, bool processed) {
                        for (const IAPDeal& deal : deals) {
                            const auto product = products.find(deal.PayItem);
                            // A deal does not carry its product type, so the installed products
                            // decide. A deal whose product is no longer among them is left out,
                            // even if it was a subscription.
                            if (product == products.end() ||
                                product->second.type != IAPProductInfo::ProductType::Subscription) {
                                continue;
                            }
                            subscriptions.push_back({deal, processed});
                        }
                    };
                    add(open, false);
                    add(closed, true);
                    done(std::move(result), std::move(user), std::move(subscriptions));
                }});
}

// Follows the same pay, log and verify path as PurchaseItem, but answers with an error code or the
// deal. The order of the checks decides which error is told: an unknown sku with no user set
// answers 9001, not the missing user.
void IAPManager::API_PurchaseItem(IAPSDKEnum sdk, std::string_view sku, Callback<APIResultOf<IAPDeal>> done) {
    using Result = APIResultOf<IAPDeal>;
    if (sku.empty()) return done(Result::Error(APICommonError::ParamInvalid, "sku is empty", 0));
    if (products.find(sku) == products.end()) {
        return done(Result::Error(9001, "sku not found: " + std::string{sku}, 0));
    }
    if (sdk != IAPSDKEnum::GoogleIAPSDKInfo) return done(Result::Error(9002, "only support googleiap", 0));
    if (!store) return done(Result::Error(APICommonError::DevError, "sdk not inited", 0));
    if (userId.empty()) {
        return done(Result::Error(APICommonError::ParamInvalid, "user is null please call SetIAPUser", 0));
    }
    const std::string user = userId;
    const auto paid = [this, user, done](IAPResult result, IAPDeal deal) {
        Log::Info("IAP direct pay {}: {}", deal.PayItem, ResultText(result));
        if (result != IAPResult::Ok) {
            return done(Result::Error(APICommonError::OperationFailed, std::string{ResultText(result)}, 0));
        }
        if (!Find(deal.TransactionID)) log.push_back({deal});
        SaveLog();
        // Has to stay after SaveLog: the trial relies on the deal being on disk, unverified, for
        // QueryAllPurchase to pick up.
        if (SDK::ZuvGoogleIAB::DevToolTransRecoverTest()) {
            return Log::Info("IAP direct {}: left unverified for the lost-order trial", deal.TransactionID);
        }
        const auto verified = [this, deal, done](IAPResult check, const std::string& why) {
            Log::Info("IAP direct verify {}: {} {}", deal.TransactionID, ResultText(check), why);
            if (check != IAPResult::Ok) return done(Result::Error(APICommonError::OperationFailed, why, 0));
            if (Logged* entry = Find(deal.TransactionID)) entry->verified = true;
            SaveLog();
            done(Result::Success(deal));
        };
        store->Verify(user, deal, {Unowned, verified});
    };
    // The sku was found above and nothing in between changes the products, so the second lookup
    // needs no check.
    store->Pay(user, products.find(sku)->second, {Unowned, paid});
}

// Returns the switch itself, so assigning to the result turns the trial on or off. It is read
// after payment, so a change made while the store is paying still counts.
bool& SDK::ZuvGoogleIAB::DevToolTransRecoverTest() {
    static AppStatic<bool> on;
    return *on;
}

void IAPManager::RestorePurchase(DealsCallback done, std::string_view productId) {
    Log::Info("IAP restore {}", productId.empty() ? "all" : productId);
    QueryAllPurchase(std::move(done));
}

void IAPManager::API_RefreshProduct() {
    if (!store) return Log::Info("IAP refresh: no store on this platform");
    EventOnProductRefreshed(products);
}

// The log, the products and the user stay in memory, so CountDeals and Products still answer
// afterwards.
void IAPManager::UnInit() {
    store.reset();
    isInit = false;
}

void IAPManager::UpdateClientID(const std::string& oldId, Callback<std::string> done) {
    // The id is checked before it becomes part of the storage key. The spelt-out ranges accept
    // ASCII only, whatever the locale: 64 characters pass, 65 do not, nor does a space or an
    // accented letter.
    const bool wellFormed = !oldId.empty() && oldId.size() <= 64 && std::ranges::all_of(oldId, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    if (!wellFormed) return done("Failed:the old client id is not one");
    if (userId.empty()) return done(std::string{NoUser});
    if (!store) return done(std::string{NoStore});
    const std::string key = "zuv.iap.clientid.updated." + oldId;
    if (ReinstallPersistent::GetValue(key) == "1") {
        Log::Info("IAP client id {} was moved before", oldId);
        return done(std::string{ResultText(IAPResult::Ok)});
    }
    store->UpdateClientID(userId, oldId, {Unowned, [key, done](IAPResult result, const std::string& why) {
                                              if (result != IAPResult::Ok) return done("Failed:" + why);
                                              // Marked only after Ok, so a failed move can be
                                              // tried again.
                                              ReinstallPersistent::SetKeyValue(key, "1");
                                              done(std::string{ResultText(IAPResult::Ok)});
                                          }});
}

void IAPManager::MakePurchaseProcessed(std::vector<std::string> transactionIds,
                                       Callback<std::string, std::string> done) {
    if (!store) return done(std::string{NoStore}, userId);
    for (const std::string& id : transactionIds) {
        // The log is closed and saved before the service is asked, and the answer tells only how
        // the service call went. An id the log does not know is skipped here but still sent.
        if (Logged* entry = Find(id)) entry->processed = true;
    }
    SaveLog();
    const std::string user = userId;
    store->MarkProcessed(user, transactionIds,
                         {Unowned, [user, done](IAPResult result) { done(std::string{ResultText(result)}, user); }});
}

int IAPManager::CountDeals(std::string_view sku) const {
    // Counts entries whatever their state: "--", "v-" and "vp" deals of one sku make 3.
    return static_cast<int>(std::ranges::count_if(log, [&](const Logged& entry) { return entry.deal.PayItem == sku; }));
}

// The pointer leads into the vector, so use it at once: adding to the log or reloading it may
// leave it dangling. An unknown id gives null.
IAPManager::Logged* IAPManager::Find(std::string_view transactionId) {
    const auto found =
        std::ranges::find_if(log, [&](const Logged& e) { return e.deal.TransactionID == transactionId; });
    return found == log.end() ? nullptr : &*found;
}

// One deal a line: its state, transaction, product, order and extra text, separated by tabs.
void IAPManager::LoadLog() {
    log.clear();
    const auto text = DataFolder::Read(LogFile);
    if (!text) return;
    for (const std::string& line : Split(*text, '\n')) {
        const std::vector<std::string> fields = Split(line, '\t');
        // A damaged line is dropped on its own and the rest still loads. Blank lines are passed
        // over without a warning.
        if (fields.size() != 5 || fields[0].size() != 2) {
            if (!Trim(line).empty()) Log::Warning("{}: skipped a damaged line", LogFile);
            continue;
        }
        // The file has the order before the extra text, while IAPDeal has them the other way
        // round, hence fields[4] before fields[3]. "v-" gives verified and not processed.
        log.push_back({{fields[1], fields[2], fields[4], fields[3]}, fields[0][0] == 'v', fields[0][1] == 'p'});
    }
}

void IAPManager::SaveLog() const {
    // The fields come from the store: a tab or a line break in one must not split the line.
    const auto field = [](std::string value) {
        // Works on a copy, so the deal in memory keeps its text, but the file does not: "a\tb" is
        // read back as "a b".
        std::ranges::replace_if(
            value, [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        return '\t' + value;
    };
    std::string text;
    for (const Logged& entry : log) {
        const IAPDeal& deal = entry.deal;
        // Must match LoadLog field for field. Each field brings its own leading tab, so the two
        // state letters and four fields make the five parts expected there.
        text += std::string{entry.verified ? "v" : "-"} + (entry.processed ? "p" : "-") + field(deal.TransactionID) +
                field(deal.PayItem) + field(deal.ZUVOrderID) + field(deal.ExtraInfo) + '\n';
    }
    DataFolder::Write(LogFile, text);
}

}  // namespace Zuv
