#pragma once

#include "engine/scene/Component.h"
#include "services/ZarnADType.h"

// On an advert button: each time the button shows, analytics hears that a button of its reward kind was offered.
class ZarnAdBtnReport : public Component {
public:
    ZarnADType adType = ZarnADType::购买宝箱;

    COMPONENT(ZarnAdBtnReport, Component, adType)

protected:
    void OnEnable() override;
};
