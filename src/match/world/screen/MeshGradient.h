#pragma once

#include "engine/widgets/Image.h"

enum class GradientDic { TopToBottom, BottomToTop, LeftToRight, RightToLeft };
ENUM_NAMES(GradientDic, TopToBottom, BottomToTop, LeftToRight, RightToLeft)

// Colours a widget with a gradient. One that has no extent in that direction takes the start colour.
class MeshGradient : public VertexModifier {
public:
    Color startColor, endColor{0, 0, 0};
    GradientDic dic = GradientDic::TopToBottom;

    void Modify(std::vector<WidgetVertex>& triangles) override;

    COMPONENT(MeshGradient, VertexModifier, startColor, endColor, dic)
};
