#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class ParticleSystem;
class UICoin;

// One flight of coins or rubies to the currency bar: they burst out, curve in, and start the counter rolling.
class Effect_CoinAdd : public Component {
public:
    enum class AddType { coin, gold };

    Ref<SceneObject> target;
    Ref<ParticleSystem> end_effect;
    Sprite spr_coin, spr_gold;

    // Between 5 and 30 fly. Ignored during a flight.
    void ShowCoinAdd(int childNum, AddType aType);

    COMPONENT(Effect_CoinAdd, Component, target, end_effect, spr_coin, spr_gold)

protected:
    void OnFixedStep() override;

private:
    struct Steering {
        Vec3 push;  // Away from the start; it decays.
        float pull = 1;
    };

    void JoinCanvas();
    void OnArrival();

    Ref<UICoin> ui_coin;
    Ref<ParticleSystem> ps;
    AddType type = AddType::coin;
    std::vector<Steering> steering;
    bool isShow = false;
    bool isShowAdd = false;
};
