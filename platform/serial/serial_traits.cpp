/*
 * Fills the floats of the vector, colour and rectangle traits from a JSON array, staging them in a
 * four-slot buffer.
 */
#include "platform/serial/serial_traits.h"

namespace engine {

bool ReadFloats(const Json& j, float* out, size_t n) {
  float read[4];
  if (!j.is_array() || j.size() != n || n > 4) return false;
  for (size_t i = 0; i < n; ++i)
    if (!JsonToNumber(j[i], read[i])) return false;
  for (size_t i = 0; i < n; ++i) out[i] = read[i];
  return true;
}

}  // namespace engine
