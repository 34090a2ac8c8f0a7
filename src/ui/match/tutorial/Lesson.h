#pragma once

#include <initializer_list>
#include <string>

#include "ui/match/controls/UIInput.h"

// What the guide level, the guided match and the tutorial level share.
namespace Lesson {

using Control = UIInput::ButtonType;

inline constexpr const char* LobbyLoader = "loadingSelection";
inline constexpr float FullHealth = 2;

void Lock(std::initializer_list<Control> controls);
void Unlock(std::initializer_list<Control> controls);

std::string Hint(int index);  // A text of the group `beginer`.
void Report(const std::string& analyticsEvent);
void MarkFinished();  // The player is never offered a tutorial again.

// The anchored position that puts the pivot of one widget on the centre of another, whatever their canvases.
Vec2 PositionOver(Ref<SceneObject> widget, Ref<SceneObject> target);

}  // namespace Lesson
