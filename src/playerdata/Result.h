#pragma once

// The result texts that many holders answer with.
namespace PlayerData::Result {

inline constexpr const char* Ok = "ok";
inline constexpr const char* Faild = "faild";
inline constexpr const char* Timeout = "timeout";

}  // namespace PlayerData::Result
