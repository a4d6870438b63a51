#include "platform/clock.h"

#include <ctime>

namespace platform {

TimeOfDay HostTimeOfDay() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / 10000000),
          local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace platform
