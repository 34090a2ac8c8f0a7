/*
 * Shows a rating by filling two images to their share of starMax, then shifts the back one to make
 * up for its unfilled part.
 */
#include "ui/framework/widgets/UILevelStar.h"

#include "engine/widgets/Image.h"

DEFINE_COMPONENT(UILevelStar)

void UILevelStar::SetLevelStar(int level, int levelMax, StarAlign type) {
    const auto share = [this](int stars) { return static_cast<float>(stars) / static_cast<float>(starMax); };
    back->fillAmount = share(levelMax);
    star->fillAmount = share(level);

    // With a width of 800, starMax 8 and levelMax 6, 200 is unused: the row moves by 100 for the
    // middle and 200 for the right.
    const float unused = back->object->SizeDelta().x * share(starMax - levelMax);
    back->object->SetAnchoredPosition({type == StarAlign::left     ? 0
                                       : type == StarAlign::middle ? unused / 2
                                                                   : unused,
                                       0});
}
