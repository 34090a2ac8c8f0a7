/*
 * Holds one DEFINE_COMPONENT for each component class of the two headers.
 */
#include "match/MatchAuthority.h"
#include "match/MatchHud.h"

DEFINE_COMPONENT(MatchHud)
DEFINE_COMPONENT(MatchHost)
DEFINE_COMPONENT(MatchLink)
DEFINE_COMPONENT(BotBrain)
