#include "sdk/core/bridge/APIDispatcher.h"

#include "sdk/core/ZuvFramework.h"
#include "sdk/core/bridge/NativeSide.h"

namespace Zuv::API {

namespace Detail {

std::optional<std::string> ParameterText(const boost::json::value& value) {
    if (value.is_null()) return std::nullopt;
    return JsonHelper::TextOf(value);
}

void LogMissingParameter(std::string_view method, std::string_view key) {
    ZuvFramework::Log(Format("Invalid Method define:({0}) param: ({1})", method, key));
}

}  // namespace Detail

namespace {

int64_t& Counter() {
    static AppStatic<int64_t> counter;
    return *counter;
}

}  // namespace

int64_t APIDispatcher::genMsgId() {
    return ++Counter();
}

int64_t APIDispatcher::send(const APIMessage& message) {
    NativeBridge::Current().Receive(message.serializeToJson());
    if (const auto found = remote.byProtocol.find(message.Protocol.value_or("")); found != remote.byProtocol.end()) {
        const auto receivers = found->second;
        for (const Wrap& receiver : receivers) receiver.Emit(message.Method.value_or(""), message.DataToHashtable());
    }
    return message.MessageId;
}

std::optional<APIMessage> APIDispatcher::call(const APIMessage& message) {
    if (const auto reply = NativeBridge::Current().ReceiveCall(message.serializeToJson())) {
        if (auto parsed = APIMessage::ParseFromJson(*reply)) return parsed;
    }
    if (const auto found = remote.byProtocol.find(message.Protocol.value_or("")); found != remote.byProtocol.end()) {
        const auto receivers = found->second;
        for (const Wrap& receiver : receivers) {
            if (auto reply = receiver.EmitWithReturn(message.Method.value_or(""), message.DataToHashtable()))
                return reply;
        }
    }
    return std::nullopt;
}

std::vector<std::string> APIDispatcher::QueryProtocols(std::string_view category) {
    std::vector<std::string> protocols;
    try {
        protocols = JsonHelper::jsonDecode<std::vector<std::string>>(NativeBridge::Current().QueryProtocols(category));
    } catch (const FormatError& error) {
        ::Log::Warning("[APIProtocol] the native side's protocols of {} do not read: {}", category, error.what());
    }
    for (const auto& [protocol, receivers] : remote.byProtocol) {
        if (!receivers.empty()) protocols.push_back(protocol);
    }
    return protocols;
}

void APIDispatcher::OnReceiveMsg(std::string_view json) {
    try {
        const auto message = APIMessage::ParseFromJson(json);
        if (!message) {
            ::Log::Warning("[APIProtocol] parse message failed");
            return;
        }
        onReceive(*message);
    } catch (const FormatError& error) {
        ::Log::Warning("[APIProtocol] dropped a native message: {}", error.what());
    }
}

void APIDispatcher::onReceive(const APIMessage& message) {
    const auto found = native.byProtocol.find(message.Protocol.value_or(""));
    if (found == native.byProtocol.end() || found->second.empty()) {
        WriteFrameworkLine("Zuv", "[APIProtocol]Error receiver is null:" + message.Protocol.value_or(""));
        return;
    }
    const Table table = message.DataToHashtable();
    const auto receivers = found->second;  // A receiver may register others.
    for (const Wrap& receiver : receivers) receiver.Emit(message.Method.value_or(""), table);
}

void APIDispatcher::Register(Receivers& into, Wrap wrap, std::string protocol,
                             const std::vector<std::string>& categories, bool isRemote) {
    auto& list = into.byProtocol[protocol];
    std::erase_if(list, [](const Wrap& entry) { return !entry.alive(); });
    if (std::ranges::any_of(
            list, [&](const Wrap& entry) { return entry.type == wrap.type && entry.address == wrap.address; })) {
        return;
    }
    for (const auto& category : categories) {
        auto& filed = into.categories[category];
        if (std::ranges::find(filed, protocol) == filed.end()) filed.push_back(protocol);
    }
    const std::string line = Format("ZuvAPI {0}Protocol - regist  protocol:{1} instance:{2} hash:{3}",
                                    isRemote ? "Remote " : "", protocol, wrap.type.name(), wrap.describe());
    if (isRemote) {
        ::Log::Info("{}", line);
    } else {
        ZuvFramework::Log(line);
    }
    list.push_back(std::move(wrap));
}

}  // namespace Zuv::API

DEFINE_COMPONENT(Zuv::API::APIDispatcher)
