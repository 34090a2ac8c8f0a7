/*
 * Logs the positions of its object and of everything below it, one line of source text for each
 * object, when the V key is released.
 */
#include "devtools/ShowArrayStr.h"

#include "engine/platform/Input.h"

DEFINE_COMPONENT(ShowArrayStr)

namespace {

// Goes depth first: an object's own line comes before those of its children, and the children keep
// their order. An object without children ends the recursion.
std::string DescribeSubtree(Ref<SceneObject> root) {
    const Vec3 position = root->Position();
    // The height is always written as 0. A position of (1.5, 3, -2.25) gives "new Vector(1.5f, 0,
    // -2.25f),".
    std::string text = fmt::format("new Vector({}f, 0, {}f),\n", position.x, position.z);
    for (const Ref<SceneObject>& child : root->Children()) text += DescribeSubtree(child);
    return text;
}

}  // namespace

void ShowArrayStr::OnStep() {
    // Reacts to the release and not to the key being held, so one press gives one log entry.
    if (Input::KeyWentUp(Key::V)) Log::Info("{}", DescribeSubtree(object));
}
