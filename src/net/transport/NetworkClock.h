#pragma once

#include "engine/core/Time.h"

namespace Clock {

// The milliseconds of every network timer: Unix time, to within a second, when first read, and monotonic from then on.
// Any thread may read it once the main thread has; making a DrelkClient counts as that.
int64_t iclock64();
// The low 32 bits. They wrap after about 49 days.
uint32_t iclock32();

}  // namespace Clock
