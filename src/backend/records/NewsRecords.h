#pragma once

#include "backend/records/BaseInfo.h"

// The readers here throw FormatError for bytes that are not a whole record.

// One bulletin.
struct Announcement {
    static std::vector<Announcement> DeserializeArray(ByteView bytes);
    static Announcement Deserialize(ByteView bytes);
    Bytes Serialize() const;

    std::string Content;
    DateTime CreateTM;
    int32_t PicID = 0;
    FIELDS(Announcement, Content, CreateTM, PicID)
};

struct LiveStreamingInfo : BaseInfo<LiveStreamingInfo> {
    std::string Address;
    std::string Description;
    FIELDS(LiveStreamingInfo, Address, Description)
};

// A picture that the backend serves by number.
struct FirstPage {
    int32_t PicID = 0;
    Bytes PicData;  // Empty until the whole picture has come.
    FIELDS(FirstPage, PicID, PicData)
};

// One mail.
struct T_MailBox {
    struct Attachment {
        static constexpr size_t ByteSize = 12;

        Bytes Data() const;
        std::string ToString() const;

        int32_t AttType = 0;
        int32_t AttID = 0;
        int32_t AttQty = 0;
        FIELDS(Attachment, AttType, AttID, AttQty)
    };

    void Deserialize(ByteView bytes);
    Bytes Serialize() const;

    int32_t ID = 0;
    int32_t PID = 0;
    std::string Subject;
    std::string Body;
    std::vector<Attachment> Atts;
    DateTime CreateTime;
    FIELDS(T_MailBox, ID, PID, Subject, Body, Atts, CreateTime)
};
