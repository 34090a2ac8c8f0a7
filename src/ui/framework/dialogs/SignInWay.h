#pragma once

#include "data/LoginType.h"
#include "engine/scene/Component.h"

// A button that signs in, or binds the account, with one way: it is shown only where this platform can sign in with
// that way, so that a desktop offers no provider that it does not have.
class SignInWay : public Component {
public:
    LoginType way = LoginType::Device;
    COMPONENT(SignInWay, Component, way)

protected:
    void OnEnable() override;
};
