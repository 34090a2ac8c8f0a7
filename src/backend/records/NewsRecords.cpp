/*
 * Converts bulletins and mails between their binary form and structs. Reading consumes one shared
 * reader front to back, so every read must stand in the order in which Serialize writes. Texts
 * carry a length prefix; attachments are fixed-size entries that run to the end.
 */
#include "backend/records/NewsRecords.h"

#include "backend/Wire.h"

namespace {

// The size with empty text: the length prefix, the date and the picture number.
constexpr size_t EmptyAnnouncementSize = 16;

Announcement ReadAnnouncement(ByteReader& reader) {
    return {Wire::CountedText(reader), reader.Date(), reader.Int32()};
}

T_MailBox::Attachment ReadAttachment(ByteReader& reader) {
    return {reader.Int32(), reader.Int32(), reader.Int32()};
}

}  // namespace

std::vector<Announcement> Announcement::DeserializeArray(ByteView bytes) {
    ByteReader reader{bytes};
    return Wire::CountedList(reader, reader.Int32(), EmptyAnnouncementSize, ReadAnnouncement);
}

Announcement Announcement::Deserialize(ByteView bytes) {
    ByteReader reader{bytes};
    return ReadAnnouncement(reader);
}

Bytes Announcement::Serialize() const {
    return ByteWriter{}.Append(Wire::Counted(Content)).Date(CreateTM).Int32(PicID).Data();
}

Bytes T_MailBox::Attachment::Data() const {
    return ByteWriter{}.Int32(AttType).Int32(AttID).Int32(AttQty).Data();
}

std::string T_MailBox::Attachment::ToString() const {
    return Format("{0} {1} {2}", AttType, AttID, AttQty);
}

void T_MailBox::Deserialize(ByteView bytes) {
    ByteReader reader{bytes};
    ID = reader.Int32();
    PID = reader.Int32();
    Subject = Wire::CountedText(reader);
    Body = Wire::CountedText(reader);
    CreateTime = reader.Date();
    // No count is stored, so the attachments must come last: 24 remaining bytes make two of them.
    Atts = Wire::ListToEnd(reader, Attachment::ByteSize, ReadAttachment);
}

Bytes T_MailBox::Serialize() const {
    ByteWriter writer;
    // Any change of order here needs the same change in Deserialize.
    writer.Int32(ID).Int32(PID).Append(Wire::Counted(Subject)).Append(Wire::Counted(Body)).Date(CreateTime);
    for (const Attachment& attachment : Atts) writer.Append(attachment.Data());
    return writer.Data();
}
