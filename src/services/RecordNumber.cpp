#include "services/RecordNumber.h"

#include <cmath>

#include "engine/core/Strings.h"

std::optional<int> ReadRecordNumber(std::string_view text, int least, int most) {
    // Read as any number, as the records always were, so that a whole one written another way still counts.
    const std::optional<double> number = TryParse<double>(text);
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
    if (*number < least || *number > most) return std::nullopt;
    return static_cast<int>(*number);
}
