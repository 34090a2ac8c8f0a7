#pragma once

#include "data/LoginType.h"
#include "engine/core/Ref.h"

// What the sign-in dialogs ask of the loading scene, which signs the player in.
class SignInScreen {
public:
    // The screen of the running scene, if it is one.
    static SignInScreen* Current();

    virtual void Btn_ZuvLoginReal(int loginType, bool useHash) = 0;
    virtual void Btn_ZuvBind(int loginType) = 0;

protected:
    SignInScreen();
    ~SignInScreen();
    SignInScreen(const SignInScreen&) = delete;
    SignInScreen& operator=(const SignInScreen&) = delete;
};
