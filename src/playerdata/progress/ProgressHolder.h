#pragma once

#include "playerdata/Holder.h"

namespace PlayerData {

// A holder that outlives the manager and the backend client.
class ProgressHolder : public Holder {
public:
    // Chooses the path (offline for an empty client) and drops the answers that have not been delivered.
    virtual void Reset(Ref<DBClient> backend);
    COMPONENT(ProgressHolder, Holder)

protected:
    void OnCreate() override;

    static void CreateIfMissing(std::string_view fileName, std::string_view content);

    // Stays set when a logout destroys the client, so that an account's data never reaches the offline files.
    bool useServerData = false;
};

}  // namespace PlayerData
