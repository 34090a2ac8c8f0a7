/*
 * Subscribes senders to a character's request events, so that raising an event sends a message to
 * the match server. Both public functions go through WireAll, which runs each line of each
 * family's table with the same `isBot`, and that flag picks the message form.
 */
#include "net/match/RequestWiring.h"

#include "match/characters/CharacterCtrl.h"
#include "net/match/FNetworkCtrl.h"

namespace {

using Character = Ref<CharacterCtrl>;

// Sends the player's form with its payload, or the bot's form with the bot's id in front.
void SendEither(FNetworkCtrl& net, bool isBot, int botId, FMsgType own, FMsgType bot, ByteView ownPayload) {
    if (!isBot) return net.SendData(own, ownPayload);
    // The player's payload is dropped here: a bot's form carries the id alone.
    net.SendData(bot, ByteWriter{}.Int32(botId));
}

void WireTimeBack(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    // The lambda holds `net` by reference, so the client must outlive the subscription. The bot's
    // id is read when the event is raised, not when it is wired.
    character.Net_OnMyTimeBack.Add(&net, [&net, isBot](Character asking) {
        SendEither(net, isBot, asking->NetID, FMsgType::GetSnapshotReq, FMsgType::AI_GetSnapshotReq,
                   ByteWriter{}.UInt8(1));
    });
}

constexpr RequestWire MovementWires[] = {
    WireTimeBack,
};

void WireAll(FNetworkCtrl& net, Character character, bool isBot) {
    if (!character) return;
    for (const std::span<const RequestWire> family :
         {std::span<const RequestWire>{MovementWires}, HunterWires(), ChickenWires(), GearWires(), BombWires(),
          ItemWires(), CharacterSkillWires()}) {
        for (const RequestWire wire : family) wire(net, *character, isBot);
    }
}

}  // namespace

void WireOwnRequests(FNetworkCtrl& net, Ref<CharacterCtrl> character) {
    WireAll(net, character, false);
}

void WireBotRequests(FNetworkCtrl& net, Ref<CharacterCtrl> bot) {
    WireAll(net, bot, true);
}
