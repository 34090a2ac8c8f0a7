#pragma once

#include "playerdata/Holder.h"

namespace PlayerData {

class Manager;

// A holder that sits on the manager's object, takes the manager's path and dies with it. Offline it answers inside the
// call that asks.
class SubHolder : public Holder {
public:
    // At every reset of the manager.
    void Init();
    COMPONENT(SubHolder, Holder)

protected:
    virtual void OnInit() {}

    Ref<Manager> pManager;
};

}  // namespace PlayerData
