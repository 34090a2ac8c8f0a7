#include "playerdata/Holder.h"

#include "backend/DBClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"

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
    // Its bytes may be whole: only what was read and found broken is set aside. The data folder names a file that it
    // cannot read, and keeps it from being saved over.
    const std::optional<std::string> text = DataFolder::Read(fileName);
    if (!text) return false;
    try {
        read(*text);
        return true;
    } catch (const FormatError&) {
        DataFolder::SetAside(fileName);
        return false;
    }
}

}  // namespace PlayerData
