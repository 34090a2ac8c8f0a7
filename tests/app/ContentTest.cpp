/*
 * Holds the game's scenes and prefabs to an empty report from Content::CheckAll.
 */
#include "engine/scene/Content.h"

#include <gmock/gmock.h>

#include "support/AppTest.h"

namespace {

using ContentTest = AppTest;

TEST_F(ContentTest, EverySceneAndPrefabOfTheGameIsSound) {
    EXPECT_THAT(Content::CheckAll(), testing::IsEmpty());
}

}  // namespace
