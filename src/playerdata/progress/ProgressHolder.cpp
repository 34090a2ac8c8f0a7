/*
 * Chooses between backend and save file at creation and at each reset, by whether a client is
 * present; a starter file is written only where none exists.
 */
#include "playerdata/progress/ProgressHolder.h"

#include "engine/storage/DataFolder.h"

namespace PlayerData {

DEFINE_COMPONENT(ProgressHolder)

void ProgressHolder::OnCreate() {
    Holder::OnCreate();
    useServerData = bool(client);
}

void ProgressHolder::Reset(Ref<DBClient> backend) {
    client = backend;
    answers.Clear();
    useServerData = bool(client);
}

void ProgressHolder::CreateIfMissing(std::string_view fileName, std::string_view content) {
    if (!DataFolder::Exists(fileName)) DataFolder::Write(fileName, content);
}

}  // namespace PlayerData
