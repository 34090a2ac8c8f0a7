#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

class Text;

// Where a label's glyphs lie on the screen, without the blank above and below them.
Rect InkOnScreen(const Text& label);

// What is wrong with the visible widgets as they stand, one line each: a text that overflows its box, runs off the
// screen or into another, a control off the screen, a raw key, a missing glyph, an empty label; and a text in the
// world, such as a name over a character, that runs into another or lies under a label. With `within`, only that part
// of the screen's widgets is looked at.
std::vector<std::string> LayoutFaults(Ref<SceneObject> within = {});

// The same in a 16:9, a long and a 4:3 window, which takes a few frames: EXPECT_TRUE(LayoutIsSound());
// With a name, it also saves a picture of each under build/<preset>/shots, if HENHOUSE_SHOTS is set.
testing::AssertionResult LayoutIsSound(Ref<SceneObject> within = {}, std::string_view shotName = {});
