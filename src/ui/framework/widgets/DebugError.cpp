/*
 * Collects lines in one text shared by the whole application, so those logged before a panel
 * exists appear too.
 */
#include "ui/framework/widgets/DebugError.h"

#include "engine/widgets/Text.h"

DEFINE_COMPONENT(DebugError, OpenDebugPanel, CloseDebugPanel)

namespace {
AppStatic<std::string> debugText;
}

void DebugError::SetLog(std::string_view log) {
    debugText->append(log).push_back('\n');
}

void DebugError::OpenDebugPanel() {
    // Shown and hidden by scale alone, which leaves the object active.
    debugPanel->SetLocalScale(1);
}

void DebugError::CloseDebugPanel() {
    debugPanel->SetLocalScale(0);
}

void DebugError::OnStep() {
    logText->SetLiteral(*debugText);
}
