/*
 * Defines the component only; its functions are inline or pure virtual.
 */
#include "ui/rooms/MatchLobby.h"

DEFINE_COMPONENT(MatchLobby)
