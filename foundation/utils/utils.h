// Process-wide helpers without state: the pointer-over-interface test that gates world touches,
// contact-impulse averaging, look-at and follow helpers, object bounds and duplicate placement.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/collision2d.h"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

namespace game {

class Utils {
 public:
  // (upper2 − lower2) × (value − lower1) / (upper1 − lower1) + lower2, unclamped.
  static float MapRange(float lower1, float upper1, float lower2, float upper2, float value);
  // Mean normal impulse of the first count contacts without non-finite entries and without those
  // farther than outlierThreshold from the mean; the plain mean when every entry is an outlier.
  static float GetAverageImpulseRemoveOutliers(const std::vector<ContactPoint2D>& buffer, int count,
                                               float outlierThreshold);
  // The first of the first count contacts with a finite impulse, else entry 0. buffer must not be empty.
  static const ContactPoint2D& GetFirstValidContact(const std::vector<ContactPoint2D>& buffer, int count);
  static float NaNFallback(float f, float fallback);
  static Vec2 NaNFallback(Vec2 f, float fallback);
  static Vec3 ToAbs(Vec3 vector);

  // Whether a touch or click belongs to the user interface (eventSystem null: the current one).
  static bool MouseOverUI(EventSystem* eventSystem = nullptr);
  static bool IsPointerOverUIObject();

  static void FollowMousePosition(Transform* transform, const Camera* camera);
  static void FollowMousePosition(Transform* transform, const Camera* camera, Vec3 offset);
  static void LookAtMousePosition(Transform* transform, const Camera* camera);
  static void LookAtTargetPosition(Transform* transform, const Transform* target);
  static void LookAt2D(Transform* transform, Vec2 target);
  static void LookAtDirection2D(Transform* transform, Vec2 direction);

  // Bounds of the renderers of the object and its active children, without particles and lines.
  static Bounds GetGameObjectBounds(const GameObject* go);
  // (GetClosestPoint, DuplicateGameObject and DuplicateMultipleObjects are the editor's: UtilsDuplicate.)

  // Writes the text to the crash reporter's log.
  static void CrashLog(std::string_view text);
};

}  // namespace game

// The pose-driven ragdoll module's own name for the contact helpers.
namespace game::Folks {
struct Utils {
  static float MapRange(float l1, float u1, float l2, float u2, float v) {
    return game::Utils::MapRange(l1, u1, l2, u2, v);
  }
  static float GetAverageImpulseRemoveOutliers(const std::vector<ContactPoint2D>& b, int count, float threshold) {
    return game::Utils::GetAverageImpulseRemoveOutliers(b, count, threshold);
  }
  static const ContactPoint2D& GetFirstValidContact(const std::vector<ContactPoint2D>& b, int count) {
    return game::Utils::GetFirstValidContact(b, count);
  }
};
}  // namespace game::Folks
