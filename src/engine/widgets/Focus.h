#pragma once

#include "engine/scene/Component.h"

class Selectable;

// Keyboard focus, as a desktop player expects. Tab and Shift+Tab step through the controls under the scope in reading
// order, the arrows go to the nearest one that way, and Enter presses the focused one as a finger would, through the
// same hit test. The focus shows only once a key has moved it, and a touch or a click hides it again, so that a
// player who never presses Tab sees and hears nothing of it. Keys rest while text is typed.
namespace Focus {

// The widget whose controls take part, as the top screen; empty for none. A change hides the focus.
void SetScope(Ref<SceneObject> scope);
Ref<SceneObject> Scope();
// The control that is shown focused, if any.
Ref<Selectable> Current();

// Once a frame, before the key bindings, which then do not see the keys it has used.
void StepKeys();

}  // namespace Focus
