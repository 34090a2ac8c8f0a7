/*
 * Checks the stream cipher, the key agreement, the negotiation that joins the two, and the clock
 * of the transport. A Negotiation is fed raw bytes as they arrive; once a server's offer is
 * complete it gives a 17-byte reply, and what follows is deciphered with RC4 under the agreed
 * secret. A refused first frame shows as a failure in the outcome, not as an exception. The cipher
 * and DH64 are tested alone first, since the negotiation tests use them to build their input.
 */
#include "engine/core/Random.h"
#include "net/transport/DH64.h"
#include "net/transport/Negotiation.h"
#include "net/transport/NetworkClock.h"
#include "sdk/core/RC4Cipher.h"
#include "support/AppTest.h"
#include "support/ScriptedPeer.h"

using namespace DrelkClientLib;
using Zuv::RC4Cipher;
using Zuv::RC4KeySizeException;

namespace {

// The text is enciphered in place in pieces of 4, 0 and 5 bytes. The result matches only if the
// key stream goes on from call to call and an empty call uses none of it.
TEST(RC4CipherTest, MatchesAPublishedVectorAcrossCalls) {
    RC4Cipher cipher{Utf8("Key")};
    Bytes text = Utf8("Plaintext");
    cipher.XORKeyStream(std::span{text}.first(4));
    cipher.XORKeyStream({});
    cipher.XORKeyStream(std::span{text}.subspan(4));
    EXPECT_EQ(text, Hex("BB F3 16 E8 D9 40 AF 0A D3"));

    // RC4 takes keys of 1 to 256 bytes; these two lie just outside.
    EXPECT_THROW(RC4Cipher{Bytes{}}, RC4KeySizeException);
    EXPECT_THROW(RC4Cipher{Bytes(257)}, RC4KeySizeException);
}

// A new process, which has not loaded the provider yet, is pointed at a folder without OpenSSL's modules.
TEST(RC4CipherDeathTest, SaysSoWhenOpenSSLHasNoLegacyProvider) {
    // This style runs the test program anew for the child, whereas a plain fork would inherit a
    // provider that an earlier test had loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("OPENSSL_MODULES", "/nonexistent", 1);
            try {
                RC4Cipher{Utf8("Key")};
            } catch (const std::runtime_error& error) {
                std::fputs(error.what(), stderr);
                // Code 3 stands for the expected exception; 0 below means that the cipher was
                // built after all.
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(3), "legacy provider");
}

TEST(DH64Test, RaisesToThePrivateValueModuloP) {
    // The low 32 bits are just 1, so an exponent cut to 32 bits would give back the base itself.
    constexpr uint64_t PrivateKey = 0x1234'5678'0000'0001;
    EXPECT_EQ(DH64::Secret(PrivateKey, DH64::g), 7790686592636u);
    EXPECT_EQ(DH64::Secret(PrivateKey, 987654321 + 3 * DH64::p), 12369110717589u);
    EXPECT_THROW(DH64::Secret(PrivateKey, 0), FormatError);
}

using NegotiationTest = AppTest;

TEST_F(NegotiationTest, ThePrivateValueDoesNotFollowTheSeed) {
    uint64_t publicKey = 0;
    // KeyPair returns the private value and writes the public one to its argument, which must be
    // the generator raised to that private value.
    const uint64_t before = DH64::KeyPair(publicKey);
    EXPECT_EQ(publicKey, DH64::Secret(before, DH64::g));
    Restart();
    EXPECT_NE(DH64::KeyPair(publicKey), before);
}

TEST_F(NegotiationTest, DeciphersWhatFollowsTheOfferInTheSameRead) {
    // A public value of 1 makes the secret 1, whatever the client draws.
    Bytes enciphered = Utf8("hello");
    // The key is the secret as eight bytes, lowest first, so a secret of 1 is 01 and seven zeros.
    RC4Cipher{Hex("01 00 00 00 00 00 00 00")}.XORKeyStream(enciphered);

    Negotiation negotiation;
    // These are 10 of the offer's 17 bytes, cut inside the public value, so no reply may come yet.
    // The next read brings the other 7 with enciphered text right behind them.
    EXPECT_TRUE(negotiation.Receive(Hex("11 00 00 00 08 00 00 00 01 01")).reply.empty());
    const auto [reply, received, failure] = negotiation.Receive(Hex("00 00 00 00 00 00 00") + enciphered);
    EXPECT_FALSE(failure);
    EXPECT_EQ(received, Utf8("hello"));
    ASSERT_EQ(reply.size(), 17u);
    // The last eight bytes are the client's own public value, which differs from run to run, so
    // only the first nine can be compared.
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 9), Hex("11 00 00 00 09 00 00 00 01"));
}

TEST_F(NegotiationTest, RefusesAFirstFrameThatNoConnectionCanFollow) {
    for (const char* first : {
             "FF FF FF 7F", "01 00 01 00", "00 00 00 00", "FF FF FF FF",  // Lengths.
             "0C 00 00 00 08 00 00 00 01 05 00 00",                       // A short offer.
             "11 00 00 00 08 00 00 00 02 05 00 00 00 00 00 00 00",        // An unknown kind.
         }) {
        Negotiation negotiation;
        const auto outcome = negotiation.Receive(Hex(first));
        // The first row's entries are only four bytes long, so a bad length has to be refused
        // without waiting for the rest of the frame. Lowest byte first, they read 2147483647,
        // 65537, 0 and, as a signed number, -1.
        EXPECT_TRUE(outcome.failure && outcome.reply.empty()) << first;
        EXPECT_FALSE(negotiation.HasEnded());
        // After a failure even a frame with a correct length of 8 delivers nothing.
        EXPECT_THAT(negotiation.Receive(Hex("08 00 00 00 00 00 00 00")).received, testing::IsEmpty());
    }

    // A public value that no power of the generator gives: zero, the modulus or beyond it. The server has offered a
    // key, so it gets its answer before the connection is given up.
    for (const uint64_t offered : {uint64_t{0}, DH64::p, DH64::p + 5, UINT64_MAX}) {
        const auto refused =
            Negotiation{}.Receive(Hex("11 00 00 00 08 00 00 00 01") + ByteWriter{}.UInt64(offered).Data());
        EXPECT_TRUE(refused.failure) << offered;
        ASSERT_EQ(refused.reply.size(), 17u);
        EXPECT_EQ(Bytes(refused.reply.begin(), refused.reply.begin() + 9), Hex("11 00 00 00 09 00 00 00 01"));
    }
    // The largest value below the modulus must still pass.
    EXPECT_FALSE(
        Negotiation{}.Receive(Hex("11 00 00 00 08 00 00 00 01") + ByteWriter{}.UInt64(DH64::p - 1).Data()).failure);
}

// Damaged and cut offers, in pieces of any size. A fault shows as a crash, a sanitizer report or a hang.
TEST_F(NegotiationTest, SurvivesMutatedOffers) {
    // An offer of 17 bytes and a plain frame of 12, 29 in all, so a cut can fall in the offer,
    // right after it or in the frame.
    const Bytes offer = Hex("11 00 00 00 08 00 00 00 01 05 00 00 00 00 00 00 00  0C 00 00 00 00 00 00 00 07 00 00 00");
    SeededRandom random{5};
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes{offer.begin(), offer.begin() + random.Next(1, Count(offer) + 1)};
        for (int blows = random.Next(4); blows > 0; --blows) bytes[random.Next(Count(bytes))] = random.Next(256);

        Negotiation negotiation;
        size_t delivered = 0;
        for (ByteView rest = bytes; !rest.empty();) {
            const size_t piece = std::min<size_t>(rest.size(), random.Next(1, 8));
            const auto outcome = negotiation.Receive(rest.first(piece));
            rest = rest.subspan(piece);
            delivered += outcome.received.size();
            EXPECT_LE(outcome.reply.size(), 17u);
            if (outcome.failure) break;
        }
        // Bytes are either used up by the negotiation or passed on, so more can never come out
        // than went in.
        EXPECT_LE(delivered, bytes.size());
    }
}

using NetworkClockTest = AppTest;

TEST_F(NetworkClockTest, StartsAtUnixTimeAndIgnoresLaterChangesOfTheDate) {
    Clock::SetDate({2001, 9, 9, 1, 46, 40});
    const int64_t start = Clock::iclock64();
    // That date is 1,000,000,000 seconds after the Unix epoch, hence 1e12 milliseconds, with a
    // second's tolerance.
    EXPECT_NEAR(static_cast<double>(start), 1e12, 1000);

    Clock::SetDate({1999, 1, 1});
    Clock::Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(Clock::iclock64(), start + 2000);
    // The low 32 bits of the time: from a start of exactly 1e12 this is 3567589328, which is
    // beyond a signed 32-bit number and must not turn negative.
    EXPECT_EQ(Clock::iclock32(), (start + 2000) % (int64_t{1} << 32));
}

}  // namespace
