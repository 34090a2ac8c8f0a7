#pragma once

#include "engine/core/Describe.h"

// The lists of numbered texts.
enum class LangGroup { load, selection, level, charT, skin, net, publicT, beginer, help };
ENUM_NAMES(LangGroup, load, selection, level, charT, skin, net, publicT, beginer, help)
