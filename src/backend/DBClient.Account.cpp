/*
 * Turns the account, profile, currency and purchase calls into backend messages. A call writes its
 * arguments as bytes and, where an answer is wanted, hands `requests` the pair of message types,
 * the callback and, unless the answer is plain text, a reader and the values that stand in for a
 * missing answer. Calls that want no answer go straight through SendData. Results reach the caller
 * through the callback, so a return from the method says nothing about the outcome.
 */
#include "backend/DBClient.h"

#include "backend/PendingRequests.h"
#include "backend/Wire.h"
#include "engine/core/Strings.h"
#include "net/transport/NetworkClock.h"

using enum DBMsgType;

namespace {

constexpr int64_t OutsideSignUpIntervalMs = 5000;
constexpr uint8_t AccountUnknown = 255;

// Puts one length byte before each text and `isRe` after the last, so "abc" takes 4 bytes. A text
// of 256 bytes has no length that fits in the byte; the whole payload is then given up, since a
// cut length would make the reader split the texts in the wrong places.
std::optional<Bytes> OutsideSignUpPayload(std::initializer_list<std::string_view> texts, bool isRe) {
    ByteWriter writer;
    for (const std::string_view text : texts) {
        if (text.size() > UINT8_MAX) {
            Log::Warning("The sign-in is not sent: a text of {} bytes does not fit", text.size());
            return std::nullopt;
        }
        writer.UInt8(static_cast<uint8_t>(text.size())).Text(text);
    }
    return writer.Bool(isRe).Data();
}

// "ok", or the text with which the server names the version that it wants. An empty or damaged text names none.
std::string ReadVersionAnswer(ByteReader& reader) {
    std::string answer{AsText(reader.Rest())};
    // Bytes of multi-byte characters are negative where char is signed. Without `c >= 0` they
    // would count as control characters, and a version text with an accent would be refused.
    const bool isPlain = std::ranges::none_of(answer, [](char c) { return c == '\x7F' || (c >= 0 && c < ' '); });
    // Broken UTF-8 does not come back from its repair as it was.
    const bool isUtf8 = ToUtf8(ToUtf32(answer)) == answer;
    // UIStart takes any answer but Ok and Timeout for a sign that the game is outdated, so a
    // garbled text must not get through as an answer.
    if (answer.empty() || !isPlain || !isUtf8) throw FormatError{"the version answer names no version"};
    return answer;
}

}  // namespace

void DBClient::CheckVersionMatch(TextCallback done) {
    // Runs twice, on asking and again through `finish` when the outcome is known, so that the log
    // shows whether the link was up at both ends of the wait.
    const auto logLink = [this] { Log::Info("version: {}", ToText(client->IsConnected())); };
    const auto finish = [logLink, done](std::string answer) {
        logLink();
        done(std::move(answer));
    };
    logLink();
    requests->Ask(Stored(CheckVersionReq, CheckVersionRes), ByteWriter{}.Int32(Version), TextCallback{this, finish},
                  ReadVersionAnswer, {Timeout});
}

void DBClient::SignUp(const UserInfo& info, TextCallback done) {
    requests->AskText(Stored(SignUpReq, SignUpRes), Wire::TextForm(info), done);
}

void DBClient::CheckActivated(std::string_view account, TextCallback done) {
    requests->AskText(Stored(CheckAccountActivatedReq, CheckAccountActivatedRes), AsBytes(account), done);
}

void DBClient::CheckAccountExist(std::string_view account, Callback<uint8_t> done) {
    const auto read = [](ByteReader& reader) { return reader.UInt8(); };
    requests->Ask(Stored(CheckAccountExistReq, CheckAccountExistRes), AsBytes(account), done, read, {AccountUnknown});
}

// False means that the call came too soon: nothing is asked and `done` is not called, so the
// caller must report the failure itself, as UIStart::ProviderSignUp does. True means only that the
// interval had passed; the outcome comes through `done`.
bool DBClient::WechatSignUp(std::string_view account, std::string_view oldAccount, std::string_view session, bool isRe,
                            TextCallback done) {
    const int64_t now = Clock::iclock64();
    // After a call at 10000 ms, one at 14999 is refused and one at 15000 goes through. The first
    // call finds no stamp and is not held back.
    if (lastTrySignUp && now - *lastTrySignUp < OutsideSignUpIntervalMs) return false;
    // A refused call has already returned, so pressing again and again does not lengthen the wait.
    lastTrySignUp = now;
    requests->AskText(Stored(WeixinLoginReq, WeixinLoginRes).ByUtcClock(),
                      OutsideSignUpPayload({account, oldAccount, session}, isRe), done);
    return true;
}

void DBClient::GetPlayerData(std::string_view account, Callback<std::optional<Net_PlayerData>> done) {
    requests->Ask(Stored(GetPlayerDataReq, GetPlayerDataRes), AsBytes(account), done, Wire::Record<Net_PlayerData>, {});
}

void DBClient::ChangeName(const Net_PlayerData& info, TextCallback done) {
    requests->AskText(Stored(ChangeNameReq, ChangeNameRes), Wire::TextForm(info), done);
}

void DBClient::UpdatePortrait(int32_t portrait, TextCallback done) {
    requests->AskText(Stored(UpdatePortraitReq, UpdatePortraitRes).ByUtcClock(), ByteWriter{}.Int32(portrait), done);
}

void DBClient::UpdateGender(uint8_t gender, TextCallback done) {
    requests->AskText(Stored(UpdateGenderReq, UpdateGenderRes).ByUtcClock(), ByteWriter{}.UInt8(gender), done);
}

void DBClient::GetTutorialProgress(Callback<int32_t> done) {
    requests->Ask(HandedOver(GetTutorialProgressReq, GetTutorialProgressRes), Wire::NoArguments, done, Wire::Int32,
                  {-1});
}

void DBClient::UpdateTutorialProgress(int32_t progress, TextCallback done) {
    requests->AskText(HandedOver(UpdateTutorialProgressReq, UpdateTutorialProgressRes), ByteWriter{}.Int32(progress),
                      done);
}

void DBClient::SetOnline() {
    SendData(IAmOline, Wire::NoArguments);
}

void DBClient::ReportPlayerAction(int32_t playerID, int32_t flag) {
    SendData(SendAccusation, ByteWriter{}.Int32(playerID).Int32(flag));
}

void DBClient::SendExceptionData(std::string_view exDat) {
    SendData(SendExcetionDataReq, AsBytes(exDat));
}

// -1 stands in for a missing answer, here and in the two ruby calls below; a caller must test for
// it before using the number as an amount.
void DBClient::AddCoin(int32_t coin, Callback<int32_t> done) {
    requests->Ask(Stored(AddCoinReq, AddCoinRes), ByteWriter{}.Int32(coin), done, Wire::Int32, {-1});
}

void DBClient::AddRuby(int32_t ruby, Callback<int32_t> done) {
    requests->Ask(Stored(UpdateRubyReq, UpdateRubyRes), ByteWriter{}.Int32(ruby), done, Wire::Int32, {-1});
}

void DBClient::GetRuby(Callback<int32_t> done) {
    requests->Ask(Stored(GetRubyReq, GetRubyRes), Wire::NoArguments, done, Wire::Int32, {-1});
}

// Waits without a timeout, unlike the coin and ruby calls above, so a caller should not count on
// hearing back within a set time.
void DBClient::GetCurrency(uint8_t currencyType, Callback<int32_t> done) {
    requests->Ask(HandedOver(GetCurrencyValueReq, GetCurrencyValueRes).WithoutTimeout(),
                  ByteWriter{}.UInt8(currencyType), done, Wire::Int32, {});
}

void DBClient::InAppPurchase(int32_t bid, TextCallback done) {
    requests->AskText(Stored(InAppPurchaseReq, InAppPurchaseRes), ByteWriter{}.Int32(bid), done);
}

// The answer can come under a second type, which is why this reader is also given the type.
// NoInAppPurchaseRecord brings a text and no list; otherwise the rest is read as box clips and
// reported with Ok. The callback tells the two apart by whether the list is there.
void DBClient::RetureInAppPurchaseRecord(std::string_view clientid, RewardsCallback done, int32_t /*tryTimes*/) {
    const auto read = [](DBMsgType type, ByteReader& reader) -> std::tuple<OptionalList<BoxClipInfo>, std::string> {
        if (type == NoInAppPurchaseRecord) return {std::nullopt, reader.RestText()};
        return {Wire::ExactListToEnd(reader, BoxClipInfo::ByteSize, BoxClipInfo::Read), Ok};
    };
    requests->Ask(
        HandedOver(CheckMyInAppPurchaseReq, CheckMyInAppPurchaseRes).OrUpTo(NoInAppPurchaseRecord).WithoutTimeout(),
        AsBytes(clientid), done, read, {});
}
