#include "ui/framework/widgets/UILevelStar.h"

#include "engine/widgets/Image.h"

DEFINE_COMPONENT(UILevelStar)

void UILevelStar::SetLevelStar(int level, int levelMax, StarAlign type) {
    const auto share = [this](int stars) { return static_cast<float>(stars) / static_cast<float>(starMax); };
    const Ref<SceneObject> back = Child("Back");
    back->Require<Image>()->fillAmount = share(levelMax);
    back->Child<Image>("Star")->fillAmount = share(level);

    const float unused = back->SizeDelta().x * share(starMax - levelMax);
    back->SetAnchoredPosition({type == StarAlign::left ? 0 : type == StarAlign::middle ? unused / 2 : unused, 0});
}
