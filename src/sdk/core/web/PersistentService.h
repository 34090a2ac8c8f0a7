#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Bytes.h"

// The cloud save: the player's main and patch blobs, each with a version, kept by the save-file service. Blobs travel
// enciphered under a key made from the user id, so the service holds only ciphertext.
namespace Zuv {

class PersistentService {
public:
    using DownloadCallback = std::function<void(const std::string& result, const std::optional<Bytes>& main,
                                                const std::optional<Bytes>& patch)>;

    // An empty address selects the China one; it counts only while the region is not known.
    static void Init(const std::string& url);
    static const std::string& finalurl();

    // The callback gets "OK", a failure text, or the client-error JSON when nothing could be sent.
    static void UploadData(const Bytes& bytes, bool isMain, int32_t version,
                           std::function<void(const std::string&)> callback);
    static void DownloadData(int32_t version, DownloadCallback callback);
    static void DownloadFriendData(int32_t version, const std::string& friendId, DownloadCallback callback);

    // The key of any user id; throws for one of fewer than 4 characters.
    static std::string calcSeed(const std::string& userid);

    // Where the analytics layer hears of saves: action, label, value.
    static std::function<void(const std::string&, const std::string&, int32_t)>& analytics();
};

}  // namespace Zuv
