/*
 * Looks up a screen's shown child on first use and keeps it, and plays the shared open and button
 * sounds.
 */
#include "ui/framework/UIScreen.h"

#include "match/world/sound/SoundManager.h"

DEFINE_COMPONENT(UIScreen)

Ref<SceneObject> UIScreen::Show() {
    if (!shownPart) shownPart = Child(shows);
    return shownPart;
}

void UIScreen::OpenSound() {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::panelOpen, false);
}

void UIScreen::ButtonSound() {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::button, false);
}
