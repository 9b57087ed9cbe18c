#include "platform/serial/serial_traits.h"

namespace engine {

bool ReadFloats(const Json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  float read[4];
  for (size_t i = 0; i < n; ++i)
    if (i >= 4 || !JsonToNumber(j[i], read[i])) return false;
  for (size_t i = 0; i < n; ++i) out[i] = read[i];
  return true;
}

}  // namespace engine
