#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The invented nicknames that bots go by.
namespace BotNames {

// Each group has a manner of its own, and no name is in two.
std::span<const std::vector<std::string_view>> Groups();
// Names from as many different groups.
std::vector<std::string> Draw(int count);

}  // namespace BotNames
