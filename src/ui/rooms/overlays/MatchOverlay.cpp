#include "ui/rooms/overlays/MatchOverlay.h"

#include "data/text/DataLang.h"
#include "engine/core/Strings.h"

DEFINE_COMPONENT(MatchOverlay)

std::string MatchOverlay::Countdown(float secondsLeft, int levelText) {
    return ToText(TruncateToInt(secondsLeft)) + " " + Lang(LangGroup::level, levelText);
}
