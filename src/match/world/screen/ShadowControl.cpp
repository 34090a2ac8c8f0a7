/*
 * Each call moves the index on, wrapping after the last mode, and writes that mode to the light.
 */
#include "match/world/screen/ShadowControl.h"

#include "engine/render/Light.h"

DEFINE_COMPONENT(ShadowControl, SwitchShadow)

void ShadowControl::SwitchShadow() {
    constexpr std::array Modes{LightShadows::soft, LightShadows::hard, LightShadows::none};
    Shadowtype = (Shadowtype + 1) % Modes.size();
    Require<Light>()->shadows = Modes[Shadowtype];
}
