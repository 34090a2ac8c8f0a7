#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Bytes.h"
#include "engine/core/Callback.h"

// The daily boxes: a few are held and opened in turn, and the list starts again on a new day once all are open.
// The rules take their parameters as bytes, as the backend does.
struct UserDailyBox {
    static constexpr const char* RET_OK = "ok";
    static constexpr const char* RET_FAILD = "faild";
    static constexpr const char* RET_FULL = "full";

    static constexpr uint8_t event_check = 0;
    static constexpr uint8_t event_add = 1;
    static constexpr uint8_t event_open = 2;
    static constexpr uint8_t event_cheat = 199;

    // Shared by all records. The rules may run on a worker, so set these on the main thread before any of them does.
    static int32_t nDailiBox();
    static void SetDailiBoxCount(int32_t count);
    // Whether the record belongs to today: by the local calendar, unless a handler is set.
    static bool isSameDayHandler(const UserDailyBox& record);
    static void SetSameDayHandler(std::function<bool(const UserDailyBox&)> handler);

    std::string Check(ByteView param = {});
    std::string AddBox(ByteView param);  // [box kind]
    std::string OpenBox(ByteView param = {});
    std::string UpdateDailiBox(ByteView param);  // [event][its parameters]
    std::string Cheat(uint8_t cheatType, ByteView param) const;
    std::string ToString() const;

    Bytes mDailiBoxs;  // The kinds of the held boxes, oldest first.
    uint8_t mDailiOpend = 0;
    DateTime dT = DateTime::Now();  // Names the record's day.
    int32_t gotBoxSum = 0;
    int32_t openBoxSum = 0;
};

// The account, the record and the result text.
using UserDailiBoxCallBack = Callback<std::string, std::optional<UserDailyBox>, std::string>;
