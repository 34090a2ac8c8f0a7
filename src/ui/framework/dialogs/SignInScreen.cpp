/*
 * Keeps a pointer to the screen constructed last, through which dialogs reach it.
 */
#include "ui/framework/dialogs/SignInScreen.h"

#include "engine/core/AppStatic.h"

namespace {

AppStatic<SignInScreen*> current;

}  // namespace

SignInScreen* SignInScreen::Current() {
    return *current;
}

SignInScreen::SignInScreen() {
    *current = this;
}

SignInScreen::~SignInScreen() {
    // A newer screen may have registered before this one is destroyed, and its pointer must
    // survive.
    if (*current == this) *current = nullptr;
}
