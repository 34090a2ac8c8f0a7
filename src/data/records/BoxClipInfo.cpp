/*
 * Converts an entry to and from eight bytes; Read and Write must keep the same field order.
 */
#include "data/records/BoxClipInfo.h"

BoxClipInfo BoxClipInfo::Read(ByteReader& reader) {
    BoxClipInfo entry;
    entry.type = reader.Int16();
    entry.id = reader.Int16();
    entry.num = reader.Int32();
    return entry;
}

void BoxClipInfo::Write(ByteWriter& writer) const {
    writer.Int16(type).Int16(id).Int32(num);
}
