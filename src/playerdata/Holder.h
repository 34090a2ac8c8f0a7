#pragma once

#include <functional>
#include <string_view>

#include "data/AnswerQueue.h"
#include "engine/scene/Scene.h"

class DBClient;

namespace PlayerData {

// The result texts that many holders answer with.
namespace Result {
inline constexpr const char* Ok = "ok";
inline constexpr const char* Faild = "faild";
inline constexpr const char* Timeout = "timeout";
}  // namespace Result

// Keeps one area of the player's data. With a backend client it asks the server; without one it applies the rules
// itself and keeps its record in local storage. Every request answers its caller once, on either path.
class Holder : public Component {
public:
    // Chooses the path (offline for an empty client) and drops the answers that have not been delivered.
    virtual void Reset(Ref<DBClient> backend);
    COMPONENT(Holder, Component)

protected:
    // Takes the backend client of the scene, if there is one.
    void OnCreate() override;
    // Delivers one queued answer.
    void OnStep() override;
    // Goes online, if there is a backend client, or offline. Answers whether the path has changed.
    bool SwitchPath(bool useServer);

    Ref<DBClient> client;
    AnswerQueue answers;
};

// The body of Instance() for a holder that ends with the scene.
template <class T>
Ref<T> FindOrCreateInScene(std::string hostName) {
    if (const Ref<T> found = Scene::FindCached<T>()) return found;
    return SceneObject::Create(std::move(hostName))->Add<T>();
}

// Hands the text of a save file to `read`, which throws FormatError when it is damaged. A damaged file is set aside.
// False for a damaged or missing file: the caller starts that record afresh.
bool ReadSaveFile(std::string_view fileName, const std::function<void(std::string_view text)>& read);

}  // namespace PlayerData
