#include "playerdata/progress/ProgressHolder.h"

#include "engine/storage/DataFolder.h"

namespace PlayerData {

DEFINE_COMPONENT(ProgressHolder)

void ProgressHolder::OnCreate() {
    Holder::OnCreate();
    useServerData = bool(client);
}

void ProgressHolder::Reset(Ref<DBClient> backend) {
    Holder::Reset(backend);
    useServerData = bool(client);
}

void ProgressHolder::OnStep() {
    line.Step();
    Holder::OnStep();
}

void ProgressHolder::CreateIfMissing(std::string_view fileName, std::string_view content) {
    if (!DataFolder::Exists(fileName)) DataFolder::Write(fileName, content);
}

}  // namespace PlayerData
