#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DBClient.h"
#include "playerdata/system/PD_Net.h"
#include "support/ScriptedPeer.h"

// Adds to a backend fixture a way to ask over a link that lies dead, its loss not noticed yet: `ask` runs once the link
// has gone quiet, and the call returns once the player has been signed in anew and what was asked has had time to go
// again and be answered. False if the player was never signed in anew, or if the new link asked for anything of the
// player's before its sign-in (see SignInFirst).
template <class Fixture>
class WithDeadLink : public Fixture {
protected:
    // From now on the peer answers a new link's requests only once the link has signed in, as the backend does: before
    // that, only those of the sign-in road and the keep-alives.
    void SignInFirst() {
        using enum DBMsgType;
        const auto types = [](std::initializer_list<DBMsgType> named) {
            std::vector<int32_t> numbers;
            for (const DBMsgType type : named) numbers.push_back(static_cast<int32_t>(type));
            return numbers;
        };
        this->peer.signInFirst =
            ScriptedPeer::SignInFirst{.signIns = types({SignUpReq, WeixinLoginReq}),
                                      .open = types({ClientAnswer, KeepAliveReq, CheckVersionReq, ReadSysConfigReq,
                                                     CheckAccountActivatedReq, CheckAccountExistReq})};
    }

    [[nodiscard]] bool AskOverADeadLink(const std::function<void()>& ask) {
        SignInFirst();
        const int relinks = PlayerData::PD_Net::Relinks();
        this->peer.GoSilent();
        this->Wait(8);  // Before the watchdog notices.
        ask();
        if (!this->WaitUntil([&] { return PlayerData::PD_Net::Relinks() == relinks + 1; }, 20)) return false;
        this->Wait(20);
        return IsNothingAskedBeforeTheSignIn();
    }

    // Like AskOverADeadLink, for a request that reaches the server, which does what was asked, while its answer is
    // lost with the link: the link carries nothing back from a while before `ask`, and is cut once the first request
    // of that type has arrived, unanswered. Each later one is answered with `answerType` and `payload`, as a server
    // answers a resend of what it has done.
    [[nodiscard]] bool LoseTheAnswer(ScriptedPeer::Type request, ScriptedPeer::Type answerType, const Bytes& payload,
                                     const std::function<void()>& ask) {
        const auto sent = std::make_shared<int>(0);
        this->peer.When(request).AnswerFrame([sent, type = answerType.number, payload](const Bytes&) {
            return ScriptedPeer::Frame{(*sent)++ == 0 ? ScriptedPeer::NoFrame : type, payload};
        });
        SignInFirst();
        const int relinks = PlayerData::PD_Net::Relinks();
        const size_t before = this->peer.Payloads(request).size();
        this->peer.When(DBMsgType::KeepAliveReq);
        this->Wait(8);  // Before the watchdog notices.
        ask();
        const bool arrived = this->WaitUntil([&] { return this->peer.Payloads(request).size() > before; }, 5);
        this->peer.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
        this->peer.DropConnection();
        if (!arrived || !this->WaitUntil([&] { return PlayerData::PD_Net::Relinks() == relinks + 1; }, 20)) {
            return false;
        }
        this->Wait(20);
        return IsNothingAskedBeforeTheSignIn();
    }

private:
    bool IsNothingAskedBeforeTheSignIn() const {
        for (const ScriptedPeer::Frame& frame : this->peer.UnsignedFrames()) {
            ADD_FAILURE() << "asked before the new link's sign-in: type " << frame.type;
        }
        return this->peer.UnsignedFrames().empty();
    }
};
