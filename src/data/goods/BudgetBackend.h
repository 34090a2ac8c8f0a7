#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Callback.h"

// What the goods helper needs of the backend client.
class BudgetBackend {
public:
    // Answers "ok", the server's refusal or "timeout".
    virtual void InAppPurchase(int32_t budgetID, Callback<std::string> done) = 0;

protected:
    ~BudgetBackend() = default;
};
