/*
 * Words the countdown for the overlays: 7.9 seconds left reads as 7, then the translated text.
 */
#include "ui/rooms/overlays/MatchOverlay.h"

#include "data/text/TextKey.h"
#include "engine/core/Strings.h"

DEFINE_COMPONENT(MatchOverlay)

std::string MatchOverlay::Countdown(float secondsLeft, NumberedText after) {
    return ToText(TruncateToInt(secondsLeft)) + " " + Tr(after);
}
