// The host's clock as the time of day the programs read.
#pragma once
#include "platform/platform.h"

namespace platform {

// The local time of day, to the hundredth of a second, the date and the
// offset from UTC.
TimeOfDay HostTimeOfDay();

}  // namespace platform
