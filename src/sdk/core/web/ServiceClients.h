#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Small clients of the framework's services: redeem codes, referrals and assignments (grants the server addresses to
// the player).
namespace Zuv {

class RedeemService {
public:
    struct CodeInfo {
        std::string code, type, content;
        int32_t validFrom = 0, validTo = 0, duration = 0;
        std::string group;
    };
    struct RedeemInfo {
        CodeInfo code;
        std::string guid;
    };

    // Picks the address of the current region and follows region changes.
    static void Init();
    // The address in use; the China one before Init.
    static const std::string& finalurl();
    // Callback: ("OK", answer) for status 200, else ("Failed", answer or reason).
    static void DoRedeem(const std::string& code, std::function<void(const std::string&, const std::string&)> callback);
    // Callback: ("OK", record), or ("Failed:" and the reason, none).
    static void DoRedeemToInfo(const std::string& code,
                               std::function<void(const std::string&, const std::optional<RedeemInfo>&)> callback);
};

struct ReferData {
    std::string user, app, code;
};

class Referral {
public:
    static constexpr const char* KEY_REFER_USER = "refer-user";
    static constexpr const char* KEY_REFER_CODE = "refer-code";
    static constexpr const char* KEY_REFER_APP = "refer-app";

    // Where the analytics layer keeps its super properties.
    struct Properties {
        std::function<void(const std::string& key, const std::string& value)> registerProperty;
        std::function<void(const std::string& key)> clearProperty;
    };
    static Properties& properties();

    static void setReferralInfo(const std::optional<ReferData>& referdata);
};

class AssignmentService {
public:
    struct AssignmentInfo {
        std::string AssignmentID;
        std::string Content;
        int64_t Timestamp = 0;
    };
    using ListCallback = std::function<void(const std::string&, const std::optional<std::vector<AssignmentInfo>>&)>;

    static void Init(const std::string& url);
    static void GetAssignment(ListCallback callback);
    static void GetMarkedAssignment(const std::string& queryId, ListCallback callback);
    static void MarkAssignments(const std::vector<std::string>& ids, std::function<void(const std::string&)> callback);
};

}  // namespace Zuv
