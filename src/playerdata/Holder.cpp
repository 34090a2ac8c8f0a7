#include "playerdata/Holder.h"

#include "backend/DBClient.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace PlayerData {

DEFINE_COMPONENT(Holder)

void Holder::OnCreate() {
    client = Scene::Find<DBClient>();
}

void Holder::OnStep() {
    line.Step();
    answers.RunNext();
}

bool Holder::SwitchPath(bool useServer) {
    if (useServer == bool(client)) return false;
    client = useServer ? Scene::Find<DBClient>() : nullptr;
    return useServer == bool(client);
}

bool ReadSaveFile(std::string_view fileName, const std::function<void(std::string_view text)>& read) {
    if (!DataFolder::Exists(fileName)) return false;
    std::error_code error;
    const std::optional<std::string> text = DataFolder::Read(fileName, error);
    if (!text) {
        // Its bytes may be whole: only what was read and found broken is set aside. The data folder has named a file
        // that it refused to read.
        if (!Files::IsRefusal(error)) Log::Warning("cannot read {}: {}", fileName, error.message());
        return false;
    }
    try {
        read(*text);
        return true;
    } catch (const FormatError&) {
        DataFolder::SetAside(fileName);
        return false;
    }
}

}  // namespace PlayerData
