#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/goods/BudgetStoreClass.h"

class XmlNode;

// The settings of "serviceconfigbook", which the first scene loads.
class ServiceConfigBook {
public:
    static constexpr uint8_t RandomBoxKind = 255;

    static ServiceConfigBook& Instance();
    // Takes the book's root. Throws ContentError and then changes nothing.
    static void LoadXML(const XmlNode& xml);
    // "5,6,255". Throws FormatError.
    static std::vector<uint8_t> StringToByteArray(std::string_view content);

    std::vector<uint8_t> guidegoldboxarray{5, 6};  // The kinds of a new player's first gold boxes.
    GoodsBook::BudgetStoreClass budgetstoreclass = GoodsBook::BudgetStoreClass::def;
};
