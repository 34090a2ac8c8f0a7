#include "services/AnalyticsHub.h"

#include "engine/core/AppStatic.h"

namespace {
Ref<AnalyticsHub> installed;
AppStatic<AnalyticsHub> withoutProviders;
}  // namespace

AnalyticsHub& AnalyticsHub::Instance() {
    return installed ? *installed : *withoutProviders;
}

void AnalyticsHub::Install(Ref<AnalyticsHub> hub) {
    installed = hub;
}
