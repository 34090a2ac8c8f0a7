/*
 * Fetches what the backend publishes to players: its time, configuration, announcements, live
 * streams, first-page pictures and mail. Most methods wait for a single answer and decode it with
 * one reader. ReadFirstPage goes through Begin instead, because its picture comes in several
 * frames that have to be gathered first.
 */
#include "backend/DBClient.h"

#include "backend/PendingRequests.h"
#include "backend/Wire.h"

using enum DBMsgType;

namespace {

// Gathers the numbered parts of one picture, which may come in any order.
class FirstPageReceivedInfo {
public:
    explicit FirstPageReceivedInfo(FirstPage wanted) : wanted(std::move(wanted)) {}

    // The picture once it is whole, or the record as it was asked for when the server has none.
    std::optional<FirstPage> Add(ByteReader& part) {
        const int32_t picId = part.Int32();
        if (picId == NoSuchPicture) return wanted;
        // A part of another picture is passed over without an error, and the wait goes on.
        if (picId != wanted.PicID) return std::nullopt;

        const int32_t count = part.Int32();
        const int32_t index = part.Int32();
        // The first two tests also refuse a count of zero or less, since no index fits it. The
        // last holds every later part to the count that the first one gave.
        if (index < 0 || index >= count || (!parts.empty() && count != sendCount)) {
            throw FormatError{Format("picture part {0} of {1} is out of range", index, count)};
        }
        sendCount = count;
        // A repeated part leaves the first copy in place, so the map's size counts distinct parts.
        // With a count of 3 and arrivals 2, 0, 2, 1, the size goes 1, 2, 2, 3, and only the last
        // arrival completes the picture.
        parts.try_emplace(index, Wire::Copy(part.Rest()));
        if (std::ssize(parts) < sendCount) return std::nullopt;

        ByteWriter joined;
        // The map is ordered by part number, so the bytes join in the right order however they
        // arrived.
        for (const auto& [number, bytes] : parts) joined.Append(bytes);
        return FirstPage{picId, joined.Data()};
    }

private:
    static constexpr int32_t NoSuchPicture = -1;

    FirstPage wanted;
    int32_t sendCount = 0;
    std::map<int32_t, Bytes> parts;
};

DateTime ReadServerTime(ByteReader& reader) {
    // The flag comes first on the wire and is true for a time to be left as it is. With an offset
    // of two hours, 10:00 becomes 12:00 when the flag is false and stays 10:00 when it is true.
    const bool wantsLocalTime = !reader.Bool();
    const DateTime time = reader.Date();
    return wantsLocalTime ? time + Clock::UtcOffset() : time;
}

std::vector<LiveStreamingInfo> ReadLiveStreams(ByteReader& reader) {
    std::vector<LiveStreamingInfo> streams;
    while (!reader.AtEnd()) streams.push_back(Wire::CountedRecord<LiveStreamingInfo>(reader));
    return streams;
}

// The text tells the caller how it went: Ok with a mail, the server's own words when another type
// of answer came, or Timeout from ReadMailBody's fallback.
std::tuple<std::optional<T_MailBox>, std::string> ReadMail(DBMsgType type, ByteReader& reader) {
    if (type != ReadEmailBodyRes) return {std::nullopt, reader.RestText()};
    T_MailBox mail;
    mail.Deserialize(reader.Rest());
    return {std::move(mail), DBClient::Ok};
}

}  // namespace

void DBClient::GetTime(uint8_t utc, Callback<DateTime> done) {
    requests->Ask(HandedOver(GetUTCReq, GetUTCRes), ByteWriter{}.UInt8(utc), done, ReadServerTime, {});
}

void DBClient::ReadSysConfig(TextCallback done) {
    requests->AskText(Stored(ReadSysConfigReq, ReadSysConfigRes), Wire::NoArguments, done);
}

void DBClient::ReadAnn(Callback<std::vector<Announcement>> done) {
    // Each decoded list is also kept in annArray, from which the fallback is built, so an
    // unanswered call still yields the last known announcements.
    const auto read = [this](ByteReader& reader) { return annArray = Announcement::DeserializeArray(reader.Rest()); };
    requests->Ask(Stored(ReadAnnouncementReq, ReadAnnouncementRes), Wire::NoArguments, done, read, {annArray});
}

void DBClient::GetLiveStreamingAddress(Callback<OptionalList<LiveStreamingInfo>> done) {
    requests->Ask(Stored(GetLiveStreamingLinkReq, GetLiveStreamingLinkRes), Wire::NoArguments, done, ReadLiveStreams,
                  {});
}

void DBClient::ReadFirstPage(const FirstPage& firPic, Callback<FirstPage> done) {
    // The lambda is mutable because the parts gathered so far live in it, separately for each
    // call. Returning null means that more parts are needed; a bound callback ends the request.
    // With no answer, the caller gets back the record it passed in.
    auto decode = [done, received = FirstPageReceivedInfo{firPic}](DBMsgType, ByteReader& part) mutable {
        const std::optional<FirstPage> picture = received.Add(part);
        return picture ? PendingRequests::Bind(done, {*picture}) : nullptr;
    };
    requests->Begin(Stored(ReadFirstPageReq, ReadFirstPageRes), ByteWriter{}.Int32(firPic.PicID), decode,
                    PendingRequests::Bind(done, {firPic}));
}

void DBClient::ReadEmaillist(TextCallback done) {
    requests->AskText(HandedOver(ReadEmailListReq, ReadEmailListRes), ByteWriter{}.UInt8(0), done);
}

void DBClient::ReadMailBody(int32_t mailId, bool withCollecting, Callback<std::optional<T_MailBox>, std::string> done) {
    requests->Ask(HandedOver(ReadEmailBodyReq, ReadEmailBodyRes).OrUpTo(CollectingAttachments),
                  ByteWriter{}.Int32(mailId).Bool(withCollecting), done, ReadMail, {std::nullopt, Timeout});
}
