/*
 * Supplies the out-of-class definition of the abstract MatchScreen component.
 */
#include "net/match/MatchScreen.h"

DEFINE_COMPONENT(MatchScreen)
