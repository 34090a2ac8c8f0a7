#pragma once

#include <string_view>

#include "engine/core/Describe.h"
#include "engine/storage/Xml.h"

// Fills a record that has FIELDS from an element; docs/content.md gives the forms. A field that is left out keeps its
// initialiser, and an unknown one is a ContentError. A field may be a bool, a number, a std::string, a named enum, a
// vector or quaternion, a std::vector, std::array or std::optional of fields, another record, or any type with
// `static T Parse(std::string_view)`. In a component it may also be a Ref or a BindableEvent.
template <class Record>
void ReadFields(const XmlNode& element, Record& record);

// A whole resource as one record. On failure nothing half-read is left behind.
template <class Record>
Record LoadRecord(std::string_view path) {
    Record record;
    ReadFields(XmlNode::Load(path), record);
    return record;
}
