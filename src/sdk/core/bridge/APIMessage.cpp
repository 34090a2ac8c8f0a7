#include "sdk/core/bridge/APIMessage.h"

#include "sdk/core/bridge/APIDispatcher.h"

namespace Zuv::API {

namespace APIHelper {

std::string Helper_ToLower(std::string_view text) {
    std::string lower{text};
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

namespace Detail {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void CannotConvert(std::string_view text, std::string_view type) {
    throw FormatError{"\"" + std::string{text} + "\" is not " + std::string{type}};
}

}  // namespace Detail
}  // namespace APIHelper

APIMessage APIMessage::Create(std::optional<std::string> protocol, std::string method, const Table* parameters) {
    APIMessage message;
    message.MessageId = APIDispatcher::genMsgId();
    message.Method = std::move(method);
    message.setProtocol(std::move(protocol));
    message.Data[KEY_METHOD] = *message.Method;
    message.Data[KEY_MSGID] = message.MessageId;
    message.propertyTable(parameters);
    return message;
}

std::optional<APIMessage> APIMessage::ParseFromJson(std::string_view json) {
    if (json.empty()) return std::nullopt;
    APIMessage message;
    message.Data = FromJson<boost::json::object>(JsonHelper::Parse(json));
    message.MessageId = message.getProperty<int64_t>(KEY_MSGID, 0);
    message.Protocol = message.getProperty<std::optional<std::string>>(KEY_PROTOCOL);
    message.Method = message.getProperty<std::optional<std::string>>(KEY_METHOD);
    return message;
}

std::string APIMessage::serializeToJson() const {
    return JsonHelper::Indented(Data);
}

APIMessage& APIMessage::setProtocol(std::optional<std::string> protocol) {
    Protocol = std::move(protocol);
    if (Protocol) {
        if (Data.contains(KEY_PROTOCOL)) {
            Data[KEY_PROTOCOL] = *Protocol;
        } else {
            // The header leads the message.
            boost::json::object reordered{{KEY_PROTOCOL, *Protocol}};
            for (const auto& [key, value] : Data) reordered[key] = value;
            Data = std::move(reordered);
        }
    }
    return *this;
}

APIMessage& APIMessage::genNewMsgId() {
    MessageId = APIDispatcher::genMsgId();
    Data[KEY_MSGID] = MessageId;
    return *this;
}

APIMessage& APIMessage::property(std::string_view key, const std::optional<std::string>& value) {
    if (value) Data[key] = *value;
    return *this;
}

APIMessage& APIMessage::property(std::string_view key, const char* value) {
    if (value) Data[key] = value;
    return *this;
}

APIMessage& APIMessage::property(std::string_view key, int64_t value) {
    Data[key] = value;
    return *this;
}

APIMessage& APIMessage::property(std::string_view key, int32_t value) {
    Data[key] = static_cast<int64_t>(value);
    return *this;
}

APIMessage& APIMessage::property(std::string_view key, float value) {
    Data[key] = ToJson(value);
    return *this;
}

APIMessage& APIMessage::property(std::string_view key, double value) {
    Data[key] = value;
    return *this;
}

APIMessage& APIMessage::property(std::string_view key, bool value) {
    Data[key] = value;
    return *this;
}

APIMessage& APIMessage::propertyTable(const Table* table) {
    if (!table) return *this;
    for (const auto& [key, value] : *table) {
        if (value.is_string() || value.is_null()) {
            Data[key] = value;
        } else {
            Data[key] = JsonHelper::Compact(value);
        }
    }
    return *this;
}

}  // namespace Zuv::API
