/*
 * Turns typed C++ calls into bridge messages and bridge messages back into typed values. Outgoing
 * data runs from a Send_ through Detail::Build, which starts the message, and the property setters
 * to the shared APIDispatcher; a call's reply then goes to the matching Parse_, which reads it key
 * by key through Detail::Read. Incoming messages take the other way: ListAPIMethods ties a method
 * name and its parameter keys to a virtual Receive_. The method names and keys are the contract
 * with the native side, so a change to one of these strings must be made on both ends.
 */
#pragma once

// Typed operations over the framework's native protocols: a static Send_ per outgoing method (a "call" answers the
// reply, or none), a static Parse_ per reply (false for none, leaving the caller's values as they were), and a
// virtual Receive_ per incoming method, empty here, for a subclass to override. T is the concrete receiver, reached
// as a plain singleton:
//
//     class ZuvAdMob : public Zuv::ZuvAdMobProtocol<ZuvAdMob> {
//         void Receive_OnVideoAdLoad(bool success, std::optional<std::string> placement) override { ... }
//     };
//     Zuv::API::APIDispatcher::instance()->registReceiver(ZuvAdMob::instance(), ZuvAdMob::PROTOCOL);

#include <map>

#include "sdk/core/Singleton.h"
#include "sdk/core/bridge/APIDispatcher.h"
#include "sdk/core/bridge/ZuvNative.h"

namespace Zuv {

namespace Detail {
using API::APIDispatcher;
using API::APIMessage;
using OptionalText = std::optional<std::string>;
using OptionalTexts = std::optional<std::vector<std::string>>;

// For messages that expect no answer in return; whatever the native side reports later has to come
// in as a message of its own through a Receive_ method.
inline void SendMessage(const APIMessage& message) {
    APIDispatcher::instance()->send(message);
}
// Hands back the reply itself, or none when the native side has nothing to say. The caller passes
// that straight to a Parse_ function, which copes with none.
inline std::optional<APIMessage> CallMessage(const APIMessage& message) {
    return APIDispatcher::instance()->call(message);
}
// Starts a message and takes a new message id each time, so build once per message sent. The
// setters return a reference to this temporary, which lives until the end of the full expression:
// pass the chain directly to SendMessage or CallMessage, and do not keep the reference in a
// variable.
inline APIMessage Build(std::string_view protocol, std::string_view method) {
    return APIMessage::Create(std::string{protocol}, std::string{method});
}
// Reads the key into `value`, keeping its content as the default.
template <class T>
void Read(const APIMessage& reply, std::string_view key, T& value) {
    // The current value is copied in as the default, so a missing key assigns it back unchanged. A
    // value that does not convert throws FormatError before the assignment, which also leaves the
    // old content. For optional text, a JSON null is different from a missing key: it resets the
    // value to none.
    value = reply.getProperty<T>(key, value);
}
}  // namespace Detail

// Wrapper for the Android protocol. Inheriting from SingletonClass<T> gives the concrete receiver
// T its instance, while the static functions need no object and can be called without registering
// one. The protocol is an argument of each Send_ rather than taken from PROTOCOL, so the caller
// decides where a message goes.
template <class T>
class ZuvNativeAndroidProtocol : public SingletonClass<T>, public API::IAPIReceiver {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.native.android";
    using OptionalText = Detail::OptionalText;
    using OptionalTexts = Detail::OptionalTexts;

    // A key or value of none is left out of the message, whereas empty text is sent as "". The two
    // are thus distinct for the native side.
    static void Send_SharedPrefSet(std::string_view protocol, const OptionalText& key, const OptionalText& value) {
        Detail::SendMessage(Detail::Build(protocol, "SharedPrefSet").property("key", key).property("value", value));
    }
    // An absent list writes no "permissions" key, while an empty one writes []. A filled list goes
    // out as a JSON array of texts.
    static void Send_RequestPermission(std::string_view protocol, const OptionalTexts& permissions) {
        Detail::SendMessage(Detail::Build(protocol, "RequestPermission").propertyOf("permissions", permissions));
    }
    // Takes a list of permissions but one message for all of them. Either part is left out on its
    // own when it is none.
    static void Send_RequestPermissionRational(std::string_view protocol, const OptionalTexts& permissions,
                                               const OptionalText& message) {
        Detail::SendMessage(Detail::Build(protocol, "RequestPermissionRational")
                                .propertyOf("permissions", permissions)
                                .property("message", message));
    }
    static std::optional<API::APIMessage> Send_NativeIsSupport(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "NativeIsSupport"));
    }
    // True means that a reply came, not that the feature is there: the answer is in `supported`.
    // Set it to the wanted fallback before the call, since a reply without the key leaves it as it
    // was.
    static bool Parse_NativeIsSupport(const std::optional<API::APIMessage>& reply, bool& supported) {
        return ParseOne(reply, "supported", supported);
    }
    static std::optional<API::APIMessage> Send_SharedPrefGet(std::string_view protocol, const OptionalText& key) {
        return Detail::CallMessage(Detail::Build(protocol, "SharedPrefGet").property("key", key));
    }
    // Can return true with `value` still none, as when the reply holds null or lacks the key. Test
    // the value as well as the result.
    static bool Parse_SharedPrefGet(const std::optional<API::APIMessage>& reply, OptionalText& value) {
        return ParseOne(reply, "value", value);
    }
    static std::optional<API::APIMessage> Send_GetAppTargetSDKVersion(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetAppTargetSDKVersion"));
    }
    // Reads a whole decimal number, whether sent as 33 or as the text "33". A value such as "33.5"
    // or one beyond the 32-bit range throws FormatError instead of being rounded or cut.
    static bool Parse_GetAppTargetSDKVersion(const std::optional<API::APIMessage>& reply, int32_t& version) {
        return ParseOne(reply, "version", version);
    }
    static std::optional<API::APIMessage> Send_GetOSVersionRelease(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetOSVersionRelease"));
    }
    // Kept as text, since a release name need not be a single number; Parse_GetOSVersionSDK is the
    // one to use for comparing levels.
    static bool Parse_GetOSVersionRelease(const std::optional<API::APIMessage>& reply, OptionalText& version) {
        return ParseOne(reply, "version", version);
    }
    static std::optional<API::APIMessage> Send_GetOSVersionSDK(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetOSVersionSDK"));
    }
    static bool Parse_GetOSVersionSDK(const std::optional<API::APIMessage>& reply, int32_t& version) {
        return ParseOne(reply, "version", version);
    }
    static std::optional<API::APIMessage> Send_GetExternalStorageDirectory(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetExternalStorageDirectory"));
    }
    static bool Parse_GetExternalStorageDirectory(const std::optional<API::APIMessage>& reply, OptionalText& path) {
        return ParseOne(reply, "path", path);
    }
    static std::optional<API::APIMessage> Send_GetPrimaryStorageVolumePath(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetPrimaryStorageVolumePath"));
    }
    // An empty path counts as read and returns true, so a caller that needs a usable path must
    // check for empty text too.
    static bool Parse_GetPrimaryStorageVolumePath(const std::optional<API::APIMessage>& reply, OptionalText& path) {
        return ParseOne(reply, "path", path);
    }
    static std::optional<API::APIMessage> Send_CheckPermission(std::string_view protocol,
                                                               const OptionalText& permission) {
        return Detail::CallMessage(Detail::Build(protocol, "CheckPermission").property("permission", permission));
    }
    // The status travels as the integer of the enum. The caller's starting status stands when the
    // reply has no "status", so start from the one that should apply without an answer.
    static bool Parse_CheckPermission(const std::optional<API::APIMessage>& reply, AndroidPermissionStatus& status) {
        return ParseOne(reply, "status", status);
    }

    virtual void Receive_OnRequestPermission(OptionalTexts /*permission*/,
                                             std::vector<AndroidPermissionStatus> /*result*/) {}
    virtual void Receive_OnRequestPermissionRational(OptionalTexts /*permissions*/,
                                                     std::vector<AndroidPermissionStatus> /*result*/) {}

    // Binds message names to handlers. The keys must stand in the order of the handler's
    // parameters, because they are matched by position. The member pointers refer to virtual
    // functions, so a call through them reaches T's override. A T that declares its own
    // ListAPIMethods hides this one and has to call it to keep these entries.
    static void ListAPIMethods(API::APIMethodTable<T>& table) {
        // The key here is "permission", although Send_RequestPermission writes "permissions" and
        // the entry below reads "permissions". These are names on the wire; making them alike on
        // this side alone would lose the value.
        table.Method("OnRequestPermission", &ZuvNativeAndroidProtocol::Receive_OnRequestPermission,
                     {"permission", "result"});
        table.Method("OnRequestPermissionRational", &ZuvNativeAndroidProtocol::Receive_OnRequestPermissionRational,
                     {"permissions", "result"});
    }

protected:
    // Shared body of the Parse_ functions that read a single key. The template takes the type from
    // the caller's variable, so declaring that variable with another type changes how the reply is
    // converted.
    template <class V>
    static bool ParseOne(const std::optional<API::APIMessage>& reply, std::string_view key, V& value) {
        if (!reply) return false;
        Detail::Read(*reply, key, value);
        return true;
    }
};

// Wrapper for the iOS protocol. Besides the calls that answer directly, it has handlers for
// messages named after a call with "Ret" added, such as CanOpenURLRet. They read the same keys as
// the matching Parse_, so a key changed in one place must change in the other.
template <class T>
class ZuvNativeIOSProtocol : public SingletonClass<T>, public API::IAPIReceiver {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.native.ios";
    using OptionalText = Detail::OptionalText;

    static void Send_SharedPrefSet(std::string_view protocol, const OptionalText& key, const OptionalText& value) {
        Detail::SendMessage(Detail::Build(protocol, "SharedPrefSet").property("key", key).property("value", value));
    }
    static void Send_ShowToast(std::string_view protocol, const OptionalText& title, const OptionalText& msg) {
        Detail::SendMessage(Detail::Build(protocol, "ShowToast").property("title", title).property("msg", msg));
    }
    // The three texts are independent: with no title, "title" is missing from the message while
    // "msg" and "confirm" are still sent.
    static void Send_ShowSimpleAlert(std::string_view protocol, const OptionalText& title, const OptionalText& msg,
                                     const OptionalText& confirm) {
        Detail::SendMessage(Detail::Build(protocol, "ShowSimpleAlert")
                                .property("title", title)
                                .property("msg", msg)
                                .property("confirm", confirm));
    }
    // The options become a nested JSON object, for example "options":{"a":"b"}. None writes no
    // such key, and an empty map writes {}.
    static void Send_OpenURL(std::string_view protocol, const OptionalText& url,
                             const std::optional<std::map<std::string, std::string>>& options) {
        Detail::SendMessage(Detail::Build(protocol, "OpenURL").property("url", url).propertyOf("options", options));
    }
    // Sent as the enum's number, so the values of ZUV_IOS_UIStatusBarStyle are part of the message
    // format and must not be renumbered freely.
    static void Send_SetStatusBarStyle(std::string_view protocol, ZUV_IOS_UIStatusBarStyle style) {
        Detail::SendMessage(Detail::Build(protocol, "SetStatusBarStyle").propertyOf("style", style));
    }
    static void Send_SetsStatusBarHidden(std::string_view protocol, bool hide) {
        Detail::SendMessage(Detail::Build(protocol, "SetsStatusBarHidden").property("hide", hide));
    }
    static std::optional<API::APIMessage> Send_NativeIsSupport(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "NativeIsSupport"));
    }
    static bool Parse_NativeIsSupport(const std::optional<API::APIMessage>& reply, bool& supported) {
        return ParseOne(reply, "supported", supported);
    }
    static std::optional<API::APIMessage> Send_SharedPrefGet(std::string_view protocol, const OptionalText& key) {
        return Detail::CallMessage(Detail::Build(protocol, "SharedPrefGet").property("key", key));
    }
    static bool Parse_SharedPrefGet(const std::optional<API::APIMessage>& reply, OptionalText& value) {
        return ParseOne(reply, "value", value);
    }
    static std::optional<API::APIMessage> Send_GetIDFA(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetIDFA"));
    }
    // The desktop side replies with empty text, which arrives as a present value. Treat empty like
    // none when asking whether there is an identifier.
    static bool Parse_GetIDFA(const std::optional<API::APIMessage>& reply, OptionalText& value) {
        return ParseOne(reply, "value", value);
    }
    static std::optional<API::APIMessage> Send_GetIDFV(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetIDFV"));
    }
    static bool Parse_GetIDFV(const std::optional<API::APIMessage>& reply, OptionalText& value) {
        return ParseOne(reply, "value", value);
    }
    static std::optional<API::APIMessage> Send_CanOpenURL(std::string_view protocol, const OptionalText& url) {
        return Detail::CallMessage(Detail::Build(protocol, "CanOpenURL").property("url", url));
    }
    static bool Parse_CanOpenURL(const std::optional<API::APIMessage>& reply, bool& result) {
        return ParseOne(reply, "result", result);
    }
    static std::optional<API::APIMessage> Send_WindowGetSafeAreaInsert(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "WindowGetSafeAreaInsert"));
    }
    // Reads the four insets one after another, and a missing one keeps the caller's number. If
    // "left" does not convert, FormatError leaves with top and bottom already replaced, so use the
    // four together after a normal return only.
    static bool Parse_WindowGetSafeAreaInsert(const std::optional<API::APIMessage>& reply, float& top, float& bottom,
                                              float& left, float& right) {
        if (!reply) return false;
        Detail::Read(*reply, "top", top);
        Detail::Read(*reply, "bottom", bottom);
        Detail::Read(*reply, "left", left);
        Detail::Read(*reply, "right", right);
        return true;
    }
    static std::optional<API::APIMessage> Send_GetOperationSystemVersion(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetOperationSystemVersion"));
    }
    // The parts of the version come as a JSON array of whole numbers, such as [17,2,0]. The
    // desktop side sends an empty array, so check the size before taking a part by index.
    static bool Parse_GetOperationSystemVersion(const std::optional<API::APIMessage>& reply,
                                                std::optional<std::vector<int32_t>>& version) {
        return ParseOne(reply, "version", version);
    }
    static std::optional<API::APIMessage> Send_GetIsSandboxReceipt(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetIsSandboxReceipt"));
    }
    static bool Parse_GetIsSandboxReceipt(const std::optional<API::APIMessage>& reply, bool& isSandbox) {
        return ParseOne(reply, "isSandbox", isSandbox);
    }

    virtual void Receive_NativeIsSupportRet(bool /*supported*/) {}
    virtual void Receive_CanOpenURLRet(bool /*result*/) {}
    // Four floats in the order top, bottom, left, right. The compiler cannot tell them apart, so
    // an override must keep this order.
    virtual void Receive_WindowGetSafeAreaInsertRet(float /*top*/, float /*bottom*/, float /*left*/, float /*right*/) {}
    virtual void Receive_GetIDFARet(OptionalText /*value*/) {}
    virtual void Receive_GetIDFVRet(OptionalText /*value*/) {}
    virtual void Receive_GetOperationSystemVersionRet(std::optional<std::vector<int32_t>> /*version*/) {}
    virtual void Receive_GetIsSandboxReceiptRet(bool /*isSandbox*/) {}

    // Works like the Android table: names on the wire, handler, then keys by position.
    // SharedPrefGet has no entry, so its value is read from the direct reply.
    static void ListAPIMethods(API::APIMethodTable<T>& table) {
        using Self = ZuvNativeIOSProtocol;
        table.Method("NativeIsSupportRet", &Self::Receive_NativeIsSupportRet, {"supported"});
        table.Method("CanOpenURLRet", &Self::Receive_CanOpenURLRet, {"result"});
        // The keys repeat the parameter order of the handler. Swapping two of them would still
        // compile and would silently exchange the insets.
        table.Method("WindowGetSafeAreaInsertRet", &Self::Receive_WindowGetSafeAreaInsertRet,
                     {"top", "bottom", "left", "right"});
        table.Method("GetIDFARet", &Self::Receive_GetIDFARet, {"value"});
        table.Method("GetIDFVRet", &Self::Receive_GetIDFVRet, {"value"});
        table.Method("GetOperationSystemVersionRet", &Self::Receive_GetOperationSystemVersionRet, {"version"});
        table.Method("GetIsSandboxReceiptRet", &Self::Receive_GetIsSandboxReceiptRet, {"isSandbox"});
    }

protected:
    // Tests for a reply before dereferencing it; Parse_WindowGetSafeAreaInsert does the same by
    // hand because it reads four keys.
    template <class V>
    static bool ParseOne(const std::optional<API::APIMessage>& reply, std::string_view key, V& value) {
        if (!reply) return false;
        Detail::Read(*reply, key, value);
        return true;
    }
};

// Wrapper for video ads, with two protocol names for one set of messages. Loading and showing are
// plain sends without a result; success and failure are reported through the Receive_ methods,
// which a subclass overrides to follow an ad by its placement.
template <class T>
class ZuvAdMobProtocol : public SingletonClass<T>, public API::IAPIReceiver {
public:
    static constexpr std::string_view PROTOCOL = "com.zuv.admob";
    // A second destination for the same functions: pass it as the protocol argument in place of
    // PROTOCOL. A receiver is registered by protocol name, so registering for one name does not
    // cover the other.
    static constexpr std::string_view PROTOCOL_AD = "com.zuv.admanager";
    using OptionalText = Detail::OptionalText;

    // The table is nested under "data" rather than spread over the message, so its keys cannot
    // clash with the "@" keys. No table leaves "data" out.
    static void Send_SDKInit(std::string_view protocol, const std::optional<Table>& data) {
        Detail::SendMessage(Detail::Build(protocol, "SDKInit").propertyOf("data", data));
    }
    static void Send_LoadVideoAd(std::string_view protocol, const OptionalText& placement) {
        Detail::SendMessage(Detail::Build(protocol, "LoadVideoAd").property("placement", placement));
    }
    static void Send_ShowVideoAd(std::string_view protocol, const OptionalText& placement) {
        Detail::SendMessage(Detail::Build(protocol, "ShowVideoAd").property("placement", placement));
    }
    // Sends the whole list in one message as a JSON array; an empty list is sent as [], and none
    // leaves the key out.
    static void Send_InitPlacements(std::string_view protocol, const Detail::OptionalTexts& videoPlacements) {
        Detail::SendMessage(Detail::Build(protocol, "InitPlacements").propertyOf("videoPlacements", videoPlacements));
    }
    static std::optional<API::APIMessage> Send_GetSDKId(std::string_view protocol) {
        return Detail::CallMessage(Detail::Build(protocol, "GetSDKId"));
    }
    static bool Parse_GetSDKId(const std::optional<API::APIMessage>& reply, OptionalText& id) {
        if (!reply) return false;
        Detail::Read(*reply, "id", id);
        return true;
    }
    static std::optional<API::APIMessage> Send_IsVideoAdReady(std::string_view protocol,
                                                              const OptionalText& placement) {
        return Detail::CallMessage(Detail::Build(protocol, "IsVideoAdReady").property("placement", placement));
    }
    // Start `ready` as false, so that no reply and a reply without the key both read as not ready.
    static bool Parse_IsVideoAdReady(const std::optional<API::APIMessage>& reply, bool& ready) {
        if (!reply) return false;
        Detail::Read(*reply, "ready", ready);
        return true;
    }

    // Carries the outcome of the setup, with the table in `extra` optional. The flag and not the
    // presence of an id tells whether it worked.
    virtual void Receive_SDKInitResult(OptionalText /*sdkId*/, bool /*success*/, std::optional<Table> /*extra*/) {}
    virtual void Receive_OnVideoAdFinish(bool /*success*/, OptionalText /*placement*/) {}
    virtual void Receive_OnVideoAdLoad(bool /*success*/, OptionalText /*placement*/) {}
    virtual void Receive_OnVideoAdShow(OptionalText /*placement*/) {}

    // The flag comes before the placement in the finish and load entries, and the show entry has
    // no flag at all. Keep the keys in step with the handlers' parameters when adding one.
    static void ListAPIMethods(API::APIMethodTable<T>& table) {
        using Self = ZuvAdMobProtocol;
        table.Method("SDKInitResult", &Self::Receive_SDKInitResult, {"sdkId", "success", "extra"});
        table.Method("OnVideoAdFinish", &Self::Receive_OnVideoAdFinish, {"success", "placement"});
        table.Method("OnVideoAdLoad", &Self::Receive_OnVideoAdLoad, {"success", "placement"});
        table.Method("OnVideoAdShow", &Self::Receive_OnVideoAdShow, {"placement"});
    }
};

}  // namespace Zuv
