#pragma once

#include <vector>

#include "data/records/BoxClipInfo.h"
#include "engine/scene/Component.h"

class Image;
class Text;

namespace BoxGoods {

// Character pieces are addressed by the character's id plus 100; a list may still name them by the bare id.
std::vector<BoxClipInfo> Normalised(std::vector<BoxClipInfo> goods);

}  // namespace BoxGoods

// One cell of goods in the box reveal and the reward list: picture, title, count, and a mark on a character.
class BoxGoodsCell : public Component {
public:
    void SetGoods(const BoxClipInfo& goods);

    Part<SceneObject> back, isChar;
    Part<Text> title, count;
    Part<Image> image;
    COMPONENT(BoxGoodsCell, Component, back, isChar, title, count, image)
};
