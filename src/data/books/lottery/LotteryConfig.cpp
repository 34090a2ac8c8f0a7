/*
 * Reads the rate classes of lottery prizes from an XML file and writes them back. Each category is
 * one numbered element whose "value" lists a class for each prize, and a prize is known only by
 * its position in that list. Loading gathers everything in a local table and replaces the store at
 * the end, so an exception on the way leaves the old catalogue in place.
 */
#include "data/books/lottery/LotteryConfig.h"

#include "data/books/BookFormat.h"
#include "engine/storage/DataFolder.h"

namespace {

constexpr const char* RootName = "LotteryRateTable";

std::string CategoryElement(size_t category) {
    return "category_" + ToText(category);
}

std::vector<int> ParseRates(std::string_view text) {
    std::vector<int> rates;
    // An empty text is a category without prizes and must not become a single prize of class 0.
    if (text.empty()) return rates;
    // An unreadable piece counts as class 0 instead of being left out, so later prizes keep their
    // index: "2,x,1" gives 2, 0, 1.
    for (const std::string& piece : Split(text, ',')) rates.push_back(TryParse<int>(piece).value_or(0));
    return rates;
}

}  // namespace

void LotteryConfig::LoadDataFromXML(const std::string& fileName) {
    auto text = DataFolder::Read(fileName);
    if (!text) throw ContentError{fileName + ":1: the file is missing"};
    const XmlNode root = XmlNode::Parse(std::move(*text), fileName);
    BookFormat::RequireRoot(root, RootName);
    std::vector<std::vector<int>> loaded;
    // The count decides which elements are read, numbered from 0; an element numbered beyond it is
    // ignored.
    for (int category = 0, count = root.Get<int>("categoryCount"); category < count; ++category) {
        loaded.push_back(ParseRates(root.Child(CategoryElement(category)).Get<std::string>("value")));
    }
    rateStore = std::move(loaded);
}

bool LotteryConfig::Write2XMLFile(std::string_view fileName, const std::string& version) const {
    BookFormat::XmlWriter xml{RootName, version.c_str()};
    BookFormat::SetAttribute(xml.Root(), "categoryCount", rateStore.size());
    for (size_t category = 0; category < rateStore.size(); ++category) {
        const pugi::xml_node element = xml.Root().append_child(CategoryElement(category).c_str());
        // LoadDataFromXML does not read this number: it takes the count of prizes from "value".
        BookFormat::SetAttribute(element, "itemCnt", rateStore[category].size());
        BookFormat::SetAttribute(element, "value", Join(rateStore[category], ","));
    }
    return DataFolder::Write(fileName, xml.Text());
}
