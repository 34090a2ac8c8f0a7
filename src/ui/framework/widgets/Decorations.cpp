/*
 * Small components that fit, choose or turn a picture or title.
 */
#include "ui/framework/widgets/Decorations.h"

#include "data/text/DataLang.h"
#include "engine/widgets/Image.h"

DEFINE_COMPONENT(UIPanelBackImage)
DEFINE_COMPONENT(UIPanelTitle)
DEFINE_COMPONENT(UILangImg)
DEFINE_COMPONENT(UIImgRo)

void UIPanelBackImage::OnStep() {
    const Vec2 parent = object->Parent()->Size();
    // The exchange stores the new size while comparing the old one, so an unchanged parent costs
    // no further work.
    if (std::exchange(coveredSize, parent) == parent && !cheakUpdate) return;
    const Vec2 picture = Require<Image>()->sprite.Size();
    // The larger ratio covers both sides: a 200 by 200 picture in a 1000 by 500 parent grows by 5
    // to 1000 by 1000.
    if (picture.x > 0 && picture.y > 0) object->SetSize(picture * std::max(parent.x / picture.x, parent.y / picture.y));
}

void UIPanelTitle::OnCreate() {
    const bool isEnglish = DataLang::Instance().lang == DataLang::LangType::english;
    textEN->SetActive(isEnglish);
    textCN->SetActive(!isEnglish);
}

void UILangImg::OnCreate() {
    Require<Image>()->sprite = DataLang::Instance().GetLangImgOne(index);
}

void UIImgRo::OnStep() {
    constexpr float DegreesPerSecond = 5;
    // A full turn takes 72 seconds.
    object->RotateWorld(Axis::Forward, DegreesPerSecond * Time::DeltaTime);
}
