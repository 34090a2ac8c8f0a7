#pragma once

#include <string>

#include "engine/scene/Component.h"

// Placed in a test scene: when its object starts, asks the cloud-save service's push path once to register this
// device and logs the answer's body, or "失败" when no answer came. Its identity is set in the scene; without a
// service address in `endpoint` or the configuration's save service it sends nothing.
class ZarnNotification : public Component {
public:
    std::string endpoint;  // Empty: the save service of the current address set.
    std::string userId, apiId, apiSig;

    COMPONENT(ZarnNotification, Component, endpoint, userId, apiId, apiSig)

protected:
    void OnFirstFrame() override;

private:
    Routine Register();
};
