#pragma once

#include "engine/scene/Component.h"

class DBClient;

namespace PlayerData {

class Manager;

// A holder that sits on the manager's object, takes the manager's path and dies with it. Offline it answers inside the
// call that asks.
class SubHolder : public Component {
public:
    // At every reset of the manager.
    void Init();
    COMPONENT(SubHolder, Component)

protected:
    virtual void OnInit() {}

    Ref<Manager> pManager;
    Ref<DBClient> client;  // Empty offline.
};

}  // namespace PlayerData
