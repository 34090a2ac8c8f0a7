#pragma once

#include <optional>
#include <string>

#include "sdk/core/RC4Cipher.h"

namespace DrelkClientLib {

// Whether a connection is enciphered, and its two key streams if so. The server decides with its first frame: a key
// exchange turns the cipher on, and anything else is an ordinary message on a plain connection.
class Negotiation {
public:
    struct Outcome {
        Bytes reply;     // To be sent as it is, ahead of everything else; also when the negotiation has failed.
        Bytes received;  // For the connection's owner, deciphered.
        std::optional<std::string> failure;  // The connection cannot go on: a first frame that none can follow.
    };

    // Takes the next bytes of the stream. After a failure it takes nothing more.
    Outcome Receive(ByteView bytes);
    // Leaves the bytes alone on a plain connection.
    void Encipher(Bytes& bytes);

    bool HasEnded() const { return hasEnded; }
    bool IsEnciphered() const { return encryptor.has_value(); }

private:
    // Fills the reply before it can fail, since the server waits for it either way.
    void AgreeOnKey(ByteView offer, Outcome& outcome);

    Bytes gathered;
    bool hasEnded = false;
    bool hasFailed = false;
    std::optional<Zuv::RC4Cipher> encryptor;
    std::optional<Zuv::RC4Cipher> decryptor;
};

}  // namespace DrelkClientLib
