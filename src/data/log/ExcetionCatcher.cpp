#include "data/log/ExcetionCatcher.h"

DEFINE_COMPONENT(ExcetionCatcher)

void ExcetionCatcher::OnCreate() {
    Log::OnException().Add(this, [](std::string_view where, std::string_view what) {
        (*OnReport)(fmt::format("Condition:{}  Stack Trace:{}", what, where));
    });
}
