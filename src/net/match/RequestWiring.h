#pragma once

#include <span>

#include "engine/core/Ref.h"

class CharacterCtrl;
class FNetworkCtrl;
class G_LevelControl;

// Gives each request event of a character a writer that sends it to the match server: the player's form for the own
// character, the bot's form (which names the bot) for a bot. A bot raises its requests only on the client that plays
// it, so every client may wire every bot. The table of events is in RequestWiring.cpp; a family adds its lines there.
void WireOwnRequests(FNetworkCtrl& net, Ref<CharacterCtrl> character);
void WireBotRequests(FNetworkCtrl& net, Ref<CharacterCtrl> bot);

// One line of a family's table: subscribes one request event, for the own character (isBot false) or for a bot.
using RequestWire = void (*)(FNetworkCtrl& net, CharacterCtrl& character, bool isBot);

// The families' tables.
std::span<const RequestWire> HunterWires();
std::span<const RequestWire> GearWires();
std::span<const RequestWire> ChickenWires();
std::span<const RequestWire> BombWires();
std::span<const RequestWire> ItemWires();
std::span<const RequestWire> CharacterSkillWires();

// The match driver's own requests: the repair objects' state and their end.
void WireDriverRequests(FNetworkCtrl& net, G_LevelControl& driver);
