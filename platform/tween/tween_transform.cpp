/*
 * Builds tweens that read and write a Transform. Plain moves and scales go through To, while
 * turns, paths and shakes call Create with their own begin and apply steps. Begin stores the start
 * values in shared state that apply reads on each update, so begin must run first and no start
 * value is taken when the factory is called.
 */
#include "platform/tween/tween_transform.h"

#include <memory>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/tween/perlin_noise.h"

namespace engine::Tween {
namespace {
// One axis of a Vec3 getter/setter pair.
template <class Get, class Set> Tweener Axis(Transform* t, int axis, float end, float duration, Get get, Set set) {
  return To<float>(
      t,
      [t, axis, get] {
        Vec3 p = (t->*get)();
        return axis == 0 ? p.x : p.y;
      },
      [t, axis, get, set](float v) {
        // The whole vector is read again on each update and one component replaced, so an x and a
        // y tween can run together on one transform.
        Vec3 p = (t->*get)();
        (axis == 0 ? p.x : p.y) = v;
        (t->*set)(p);
      },
      end, duration);
}

// An absolute target becomes the start plus the signed shortest difference: 350 to 10 ends at 370,
// not 340 degrees back. A relative one adds the degrees in full, so 720 makes two whole turns.
Tweener Turn(Transform* t, float degrees, float duration, float (Transform::*get)() const,
             void (Transform::*set)(float)) {
  auto from = std::make_shared<float>(0.f), to = std::make_shared<float>(0.f);
  return Tweener(tween_detail::Create(
      t, duration,
      [t, get, from, to, degrees](bool relative) {
        *from = (t->*get)();
        *to = relative ? *from + degrees : *from + Mathf::DeltaAngle(*from, degrees);
      },
      [t, set, from, to](float k) { (t->*set)(Mathf::LerpUnclamped(*from, *to, k)); }));
}

// Signed noise in [-1, 1] along one of several decorrelated rows.
float Noise(float x, float row) { return Mathf::PerlinNoise(x, row) * 2 - 1; }
}  // namespace

Tweener Move(Transform* t, Vec3 end, float d) {
  return To<Vec3>(
      t, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, end, d);
}
Tweener MoveX(Transform* t, float x, float d) {
  return Axis(t, 0, x, d, &Transform::position, &Transform::SetPosition);
}
Tweener MoveY(Transform* t, float y, float d) {
  return Axis(t, 1, y, d, &Transform::position, &Transform::SetPosition);
}
Tweener LocalMove(Transform* t, Vec3 end, float d) {
  return To<Vec3>(
      t, [t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, end, d);
}
Tweener LocalMoveX(Transform* t, float x, float d) {
  return Axis(t, 0, x, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tweener LocalMoveY(Transform* t, float y, float d) {
  return Axis(t, 1, y, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tweener Scale(Transform* t, Vec3 end, float d) {
  return To<Vec3>(
      t, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, end, d);
}
Tweener Scale(Transform* t, float end, float d) {
  return To<Vec2>(
      t, [t] { return Vec2(t->localScale()); },
      [t](Vec2 s) {
        t->SetLocalScale({s.x, s.y, t->localScale().z});
      },
      Vec2{end, end}, d);
}
Tweener Rotate(Transform* t, float degrees, float d) {
  return Turn(t, degrees, d, &Transform::rotation, &Transform::SetRotation);
}
Tweener LocalRotate(Transform* t, float degrees, float d) {
  return Turn(t, degrees, d, &Transform::localRotation, &Transform::SetLocalRotation);
}

Tweener Path(Transform* t, std::vector<Vec3> waypoints, float d, bool closed) {
  auto points = std::make_shared<std::vector<Vec3>>();
  auto lengths = std::make_shared<std::vector<float>>();  // cumulative length at each point
  return Tweener(tween_detail::Create(
                     t, d,
                     [t, points, lengths, waypoints, closed](bool relative) {
                       Vec3 start = t->position();
                       *points = {start};
                       // Relative waypoints are all offsets from the start, not from the waypoint
                       // before.
                       for (Vec3 w : waypoints) points->push_back(relative ? start + w : w);
                       if (closed) points->push_back(start);
                       *lengths = {0};
                       for (size_t i = 1; i < points->size(); ++i)
                         lengths->push_back(lengths->back() + Vec3::Distance((*points)[i - 1], (*points)[i]));
                     },
                     [t, points, lengths](float k) {
                       // With no waypoints, or all of them on the start, there is no length to
                       // travel and the position is left alone.
                       if (points->size() < 2 || lengths->back() <= 0) return;
                       float along = Mathf::Clamp01(k) * lengths->back();
                       // Finds the segment holding this distance. Lengths 0, 3, 7 at k 0.5 give
                       // along 3.5, so i stops at 2 and f is 0.5 / 4 = 0.125.
                       size_t i = 1;
                       while (i + 1 < points->size() && (*lengths)[i] < along) ++i;
                       float seg = (*lengths)[i] - (*lengths)[i - 1];
                       // A zero-length segment is met when the first waypoint equals the start and
                       // along is 0; using 1 avoids dividing by zero.
                       float f = seg > 0 ? (along - (*lengths)[i - 1]) / seg : 1;
                       t->SetPosition(Vec3::Lerp((*points)[i - 1], (*points)[i], f));
                     }))
      .SetEase(Ease::Linear);
}

Tweener ShakePosition(Transform* t, float d, Vec2 strength, float vibrato, bool fadeOut) {
  auto origin = std::make_shared<Vec3>();
  // A random noise row per shake, so that shakes started together don't move alike.
  float seed = Random::Range(0.f, 200.f);
  return Tweener(tween_detail::Create(
                     t, d, [t, origin](bool) { *origin = t->localPosition(); },
                     [t, origin, d, strength, vibrato, fadeOut, seed](float k) {
                       // Exactly 0 at the end, which puts the transform back on its origin even
                       // without fading; with fading, k 0.25 gives 0.75.
                       float amp = k >= 1 ? 0 : fadeOut ? 1 - k : 1;
                       // Under the linear ease k * d is the elapsed seconds, so 0.5 s at vibrato
                       // 10 walks 5 noise units.
                       float x = k * d * vibrato;
                       // Offsets are added to the stored origin, not the current position, so they
                       // don't pile up.
                       t->SetLocalPosition(*origin + Vec3(Noise(x, seed) * strength.x * amp,
                                                          Noise(x, seed + 31.7f) * strength.y * amp, 0));
                     }))
      .SetEase(Ease::Linear);
}

Tweener ShakeRotation(Transform* t, float d, float strength, float vibrato, bool fadeOut) {
  auto origin = std::make_shared<float>(0.f);
  float seed = Random::Range(0.f, 200.f);
  return Tweener(tween_detail::Create(
                     t, d, [t, origin](bool) { *origin = t->localRotation(); },
                     [t, origin, d, strength, vibrato, fadeOut, seed](float k) {
                       float amp = k >= 1 ? 0 : fadeOut ? 1 - k : 1;
                       t->SetLocalRotation(*origin + Noise(k * d * vibrato, seed) * strength * amp);
                     }))
      .SetEase(Ease::Linear);
}

}  // namespace engine::Tween
