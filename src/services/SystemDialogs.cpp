/*
 * Holds the installed dialogs and answers with a do-nothing base object while that reference is
 * empty.
 */
#include "services/SystemDialogs.h"

#include "engine/core/AppStatic.h"

namespace {
Ref<SystemDialogs> installed;
AppStatic<SystemDialogs> silent;
}  // namespace

SystemDialogs& SystemDialogs::Instance() {
    return installed ? *installed : *silent;
}

void SystemDialogs::Install(Ref<SystemDialogs> dialogs) {
    installed = dialogs;
}
