/*
 * Gives providers one typed function per message, so that they need not build an APIMessage
 * themselves. The protocol argument selects the module that is addressed; the two classes in the
 * SDK namespace need none, as they carry their own PROTOCOL and register themselves as receivers
 * in Init. Table and key-list pointers may be null, which leaves that part out of the message.
 */
#pragma once

// The messages that any native analytics module understands, sent under that module's own protocol name, and two
// wrappers of single-purpose native modules.

#include <optional>
#include <string>

#include "sdk/core/bridge/APIDispatcher.h"
#include "sdk/engage/analytics/AnalyticsSDK.h"

namespace Zuv {

// The senders are static and need no instance. An object is needed only to receive, by deriving
// from this class and overriding Receive_SDKInitResult.
class ZuvAnalyticsManagerProtocol : public API::IAPIReceiver {
public:
    static constexpr const char* PROTOCOL = "com.zuv.analytics";

    static void Send_SDKInit(const std::string& protocol, const Table* data);
    static void Send_LogEvent(const std::string& protocol, const std::string& name, const Table* data);
    static void Send_LogTransection(const std::string& protocol, const std::string& item, const std::string& transId,
                                    const std::string& sku, double price, const std::string& currencyCode,
                                    const Table* data);
    static void Send_LogException(const std::string& protocol, const std::string& desc, bool isFatal,
                                  const std::optional<std::string>& exceptType,
                                  const std::optional<std::string>& stackTrace, const Table* data);
    static void Send_LogSpecialEvent(const std::string& protocol, AnalyticsSpecialEvent eventType, const Table* data);
    // The order here is userId, gender, age, version, unlike IAnalyticsSDKProvider::LogUserData,
    // which starts with age and puts gender before userId. Pass the arguments by meaning when
    // forwarding from one to the other.
    static void Send_LogUserData(const std::string& protocol, const std::string& userId, const std::string& gender,
                                 int age, const std::string& version);
    static void Send_StartSession(const std::string& protocol, const std::string& userId);
    static void Send_EndSession(const std::string& protocol, const std::string& userId);
    static void Send_RegistSuperProperty(const std::string& protocol, const Table* data);
    static void Send_UnregisterSuperProperty(const std::string& protocol, const TextList* keys);
    static std::optional<API::APIMessage> Send_GetSDKId(const std::string& protocol);
    // False without a reply; otherwise takes the reply's "id" when it has one.
    static bool Parse_GetSDKId(const std::optional<API::APIMessage>& reply, std::string& id);

    // Does nothing by default, so a receiver that has no use for the init result need not override
    // it.
    virtual void Receive_SDKInitResult(std::string /*sdkId*/, bool /*success*/, Table /*extra*/) {}
};

namespace SDK {

class ZuvToutiaoGA : public API::IAPIReceiver {
public:
    static constexpr const char* PROTOCOL = "com.zuv.toutiaoga";
    static ZuvToutiaoGA& instance();
    void Init();
    void RecordEvent(const std::string& eventName, const Table& data);

private:
    bool _isInit = false;
};

// Like ZuvToutiaoGA, but it also remembers a source id from Init and adds it to each event.
class ZuvTDMAPI : public API::IAPIReceiver {
public:
    static constexpr const char* PROTOCOL = "com.zuv.tdmsdk";
    static ZuvTDMAPI& instance();
    void Init(int srcId, bool testEnv);
    void ReportEvent(const std::string& eventName, const Table& data);

private:
    bool isInit = false;
    int reportSrcId = 0;
};

}  // namespace SDK

}  // namespace Zuv
