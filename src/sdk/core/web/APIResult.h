#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <boost/json.hpp>

// Outcomes as values: a success flag, and on failure a code, a message and the code of the layer below (usually the
// HTTP status).
namespace Zuv {

enum class APICommonError : int32_t {
    RequestError = -10001,
    ParseFailed = -10002,
    NotFound = -10003,
    NetworkError = -10004,
    NotInited = -10005,
    OperationFailed = -10006,
    ParamMissing = -10007,
    ParamInvalid = -10008,
    DevError = -10009,
};

inline int64_t Value(APICommonError error) {
    return static_cast<int64_t>(error);
}

struct APIError {
    int64_t code = 0;
    std::string message;
    int64_t rawcode = 0;

    static APIError create(int64_t code, std::string message, int64_t rawcode) {
        return {code, std::move(message), rawcode};
    }
    static APIError create(APICommonError code, std::string message, int64_t rawcode) {
        return {Value(code), std::move(message), rawcode};
    }
    std::string ToString() const { return fmt::format("{{code:{} msg:{} rawcode:{}}}", code, message, rawcode); }
};

// An error with extra data of its own.
template <class T>
struct APIErrorWith : APIError {
    T extra;
};

struct APIResult {
    bool success = false;
    std::optional<APIError> error;

    static APIResult Success() { return {true, std::nullopt}; }
    static APIResult Error(APIError error) { return {false, std::move(error)}; }
    static APIResult Error(int64_t code, std::string message, int32_t rawcode) {
        return Error(APIError::create(code, std::move(message), rawcode));
    }
    static APIResult Error(APICommonError code, std::string message, int32_t rawcode) {
        return Error(APIError::create(code, std::move(message), rawcode));
    }
};

template <class T>
struct APIResultOf : APIResult {
    std::optional<T> data;

    static APIResultOf Success(T data) { return {{true, std::nullopt}, std::move(data)}; }
    static APIResultOf Error(APIError error, std::optional<T> data = std::nullopt) {
        return {{false, std::move(error)}, std::move(data)};
    }
    static APIResultOf Error(APICommonError code, std::string message, int32_t rawcode) {
        return Error(APIError::create(code, std::move(message), rawcode));
    }
    static APIResultOf Error(int64_t code, std::string message, int32_t rawcode) {
        return Error(APIError::create(code, std::move(message), rawcode));
    }

    // {"success":..., "error":{"code","message","rawcode"} or null, "data":...}; a text that does not decode gives a
    // ParseFailed error.
    static APIResultOf Parse(const std::string& json) {
        try {
            const boost::json::value parsed = boost::json::parse(json);
            const boost::json::object& object = parsed.as_object();
            APIResultOf result;
            result.success = object.at("success").as_bool();
            if (const auto* error = object.if_contains("error"); error && !error->is_null()) {
                const boost::json::object& fields = error->as_object();
                result.error = APIError{fields.at("code").to_number<int64_t>(),
                                        boost::json::value_to<std::string>(fields.at("message")),
                                        fields.at("rawcode").to_number<int64_t>()};
            }
            if (const auto* data = object.if_contains("data"); data && !data->is_null()) {
                result.data = boost::json::value_to<T>(*data);
            }
            return result;
        } catch (const std::exception& error) {
            return Error(APICommonError::ParseFailed, error.what(), 0);
        }
    }
};

inline void tag_invoke(const boost::json::value_from_tag&, boost::json::value& json, const APIError& error) {
    json = {{"code", error.code}, {"message", error.message}, {"rawcode", error.rawcode}};
}

}  // namespace Zuv
