/*
 * Holds one shared settings object and fills it from XML. Loading parses into a local book and
 * replaces the shared one as its last step, so a failure midway leaves the old settings whole.
 */
#include "data/config/ServiceConfigBook.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/storage/Xml.h"

ServiceConfigBook& ServiceConfigBook::Instance() {
    static AppStatic<ServiceConfigBook> instance;
    return *instance;
}

void ServiceConfigBook::LoadXML(const XmlNode& xml) {
    if (xml.Name() != "config") xml.Fail("the root must be <config>");
    ServiceConfigBook book;

    const XmlNode boxes = xml.Child("guidegoldboxarray");
    // A bad number is reported again through the node, so callers meet the same kind of error as
    // for other faults in the book.
    try {
        book.guidegoldboxarray = StringToByteArray(boxes.Get<std::string>("value"));
    } catch (const FormatError& error) {
        boxes.Fail(error.what());
    }

    const XmlNode store = xml.Child("budgetstoreclass");
    const auto storeClass = ParseEnum<GoodsBook::BudgetStoreClass>(store.Get<std::string>("value"));
    if (!storeClass) store.Fail("unknown store class");
    book.budgetstoreclass = *storeClass;

    Instance() = std::move(book);
}

std::vector<uint8_t> ServiceConfigBook::StringToByteArray(std::string_view content) {
    std::vector<uint8_t> bytes;
    for (const std::string& part : Split(content, ',')) bytes.push_back(Parse<uint8_t>(part));
    return bytes;
}
