#include "engine/scene/Component.h"

// Spins its object about its own x axis.
class G_SelfRo : public Component {
public:
    COMPONENT(G_SelfRo, Component)

protected:
    void OnStep() override { object->RotateLocal({DegreesPerSecond * Time::DeltaTime, 0, 0}); }

private:
    static constexpr float DegreesPerSecond = -500;
};

DEFINE_COMPONENT(G_SelfRo)
