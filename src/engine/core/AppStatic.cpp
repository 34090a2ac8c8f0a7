#include "engine/core/AppStatic.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void Detail::AtTeardown(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void Detail::ResetAppStatics() {
    // A destructor may bring another static to life, which then joins the list.
    while (!Resets().empty()) {
        const auto reset = std::move(Resets().back());
        Resets().pop_back();
        reset();
    }
}
