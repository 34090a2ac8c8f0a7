#pragma once

#include <limits>
#include <optional>
#include <string_view>

// A number of a record that the game keeps in the data folder, such as the kind of an event. It is written as a whole
// number; empty when the text is no number, or one that is not finite, not whole, or outside least to most.
std::optional<int> ReadRecordNumber(std::string_view text, int least = std::numeric_limits<int>::min(),
                                    int most = std::numeric_limits<int>::max());
