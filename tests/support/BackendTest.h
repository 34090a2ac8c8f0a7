#pragma once

#include "backend/DBClient.h"
#include "support/AppTest.h"
#include "support/ScriptedPeer.h"

// An app with a backend client that is connected to a scripted peer, enciphered and greeted. The peer answers
// keep-alives and nothing else until it is told to.
//
//     peer.When(DBMsgType::AddCoinReq).Answer(DBMsgType::AddCoinRes, Hex("2C 01 00 00"));
//     db->AddCoin(-50, {Unowned, [&](int coins) { total = coins; }});
//     RoundTrip();
class BackendTest : public AppTest {
protected:
    // Override it to set the peer up first, or to start without a client.
    void SetUp() override { StartClient(); }

    // Makes `db` and lets it connect. Call it again after Restart.
    void StartClient() {
        peer.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
        peer.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });

        const Ref<SceneObject> host = SceneObject::Create("DBServer");
        host->tag = DBClient::Tag;
        db = host->Add<DBClient>();
        db->ServerPort = peer.Port();
        RoundTrip();
    }

    // Long enough for what has been asked to arrive, and for its answer to reach the callback.
    void RoundTrip() { Step(2); }
    // Long enough for an unanswered request to fail.
    void WaitForTimeout() { Wait(15.1f); }

    ScriptedPeer peer;
    Ref<DBClient> db;
};
