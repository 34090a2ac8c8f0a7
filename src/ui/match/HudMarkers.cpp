/*
 * Defines the components behind the HUD's markers and labels, which mostly just hold parts for
 * other code to fill; only the health icons have behaviour here.
 */
#include "ui/match/HudMarkers.h"

#include "engine/core/Containers.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/match/HudParts.h"

DEFINE_COMPONENT(UIHealthIcons)
DEFINE_COMPONENT(UIChickenSlot)
DEFINE_COMPONENT(MapThingMarker)
DEFINE_COMPONENT(MapGearMarker)
DEFINE_COMPONENT(MapDoorMarker)
DEFINE_COMPONENT(MapBoomMarker)
DEFINE_COMPONENT(MapPlayerMarker)
DEFINE_COMPONENT(MapChickenMarker)
DEFINE_COMPONENT(MapHunterMarker)
DEFINE_COMPONENT(HudBarLabel)
DEFINE_COMPONENT(HudGearLabel)
DEFINE_COMPONENT(HudDoorLabel)
DEFINE_COMPONENT(HudClipLabel)
DEFINE_COMPONENT(HudIndicator)

void UIHealthIcons::SetPortrait(CharType type) const {
    for (const Part<Image>& face : faces) face->sprite = Hud::Portrait(type);
}

void UIHealthIcons::Show(int hp) const {
    // The number doubles as the index: 1 turns on the second icon and turns the other two off.
    for (int index = 0; index < Count(icons); ++index) icons[index]->SetActive(index == hp);
}
