#pragma once

#include <string_view>

class Text;

// Shows a player's name as it stands, cut short with an ellipsis when even the label's smallest type is too large.
void ShowPlayerName(Text& label, std::string_view name);
