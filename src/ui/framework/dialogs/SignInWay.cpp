/*
 * Deactivates the button's object on enabling if the login manager does not offer its way.
 */
#include "ui/framework/dialogs/SignInWay.h"

#include "services/ZarnLoginManager.h"

DEFINE_COMPONENT(SignInWay)

void SignInWay::OnEnable() {
    if (!ZarnLoginManager::Offers(way)) object->SetActive(false);
}
