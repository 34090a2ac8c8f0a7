#pragma once

#include <optional>

#include "net/transport/RC4Cipher.h"

namespace DrelkClientLib {

// Whether a connection is enciphered, and its two key streams if so. The server decides with its first frame: a key
// exchange turns the cipher on, and anything else is an ordinary message on a plain connection.
class Negotiation {
public:
    struct Outcome {
        Bytes reply;     // To be sent as it is, ahead of everything else.
        Bytes received;  // For the connection's owner, deciphered.
    };

    // Takes the next bytes of the stream. Throws FormatError for a first frame that no connection can follow.
    Outcome Receive(ByteView bytes);
    // Leaves the bytes alone on a plain connection.
    void Encipher(Bytes& bytes);

    bool HasEnded() const { return hasEnded; }
    bool IsEnciphered() const { return encryptor.has_value(); }

private:
    Bytes AgreeOnKey(ByteView offer);

    Bytes gathered;
    bool hasEnded = false;
    std::optional<RC4Cipher> encryptor;
    std::optional<RC4Cipher> decryptor;
};

}  // namespace DrelkClientLib
