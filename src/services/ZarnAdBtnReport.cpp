/*
 * Logs and reports adType on each enable, so a button shown twice is reported twice.
 */
#include "services/ZarnAdBtnReport.h"

#include "engine/core/Log.h"
#include "services/Analytics_Zarn.h"

DEFINE_COMPONENT(ZarnAdBtnReport)

void ZarnAdBtnReport::OnEnable() {
    Log::Info("AdBtn: {0} OnEnable", EnumName(adType));
    Analytics_Zarn::Instance().Analytics_ShowADBtn(adType);
}
