// Tweens: values animated over time by the tween manager, which runs in the engine's tween phase.
//
//   Tween::AnchorMoveX(rect, 0, 0.6f).SetEase(Ease::OutQuad).SetUpdate(true).OnComplete([] { ... });
//
// Handles are small ids: a handle to a finished or killed tween is harmless and reads as inactive. Every
// tween made for an object is linked to it: when the object is destroyed the tween dies quietly (no
// callbacks). Start values are taken when the tween starts (after its delay). The default ease is OutQuad.
// Factories: tween_transform.h (transforms), tween_ui.h (UI), tween_render.h (sprites); values below.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace engine {

class Object;
class AnimationCurve;

enum class LoopType { Restart, Yoyo, Incremental };

namespace tween_detail {
enum class Hook { Start, Update, StepComplete, Complete, Kill, Count };
using Callback = std::function<void()>;
// Begin captures start values (relative: the end value is an offset); apply sets the value for eased
// progress t (0..1, plus the loop number for incremental loops).
using Begin = std::function<void(bool relative)>;
using Apply = std::function<void(float t)>;

uint64_t Create(const Object* target, float duration, Begin begin, Apply apply);
uint64_t CreateSequence();
bool IsActive(uint64_t id);
bool IsPlaying(uint64_t id);
bool IsComplete(uint64_t id);
void SetEase(uint64_t id, Ease ease);
void SetCurve(uint64_t id, const AnimationCurve& curve);
void SetUnscaled(uint64_t id, bool unscaled);
void SetDelay(uint64_t id, float seconds);
void SetLoops(uint64_t id, int loops, LoopType type);
void SetRelative(uint64_t id, bool relative);
void SetAutoKill(uint64_t id, bool autoKill);
void AddLink(uint64_t id, const Object* target);
void SetHook(uint64_t id, Hook hook, Callback fn);
void SetPaused(uint64_t id, bool paused);
void Kill(uint64_t id, bool complete);
void Complete(uint64_t id);
float Duration(uint64_t id, bool includeLoops);
float Elapsed(uint64_t id, bool includeLoops);
// Sequence building; at < 0 appends after the current end.
void SequenceInsert(uint64_t sequence, float at, uint64_t child);
void SequenceJoin(uint64_t sequence, uint64_t child);
void SequenceInterval(uint64_t sequence, float seconds);
void SequenceCallback(uint64_t sequence, float at, Callback fn);

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color LerpValue(Color a, Color b, float t) {
  return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}
inline float AddValue(float a, float b) { return a + b; }
inline Vec2 AddValue(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 AddValue(Vec3 a, Vec3 b) { return a + b; }
inline Color AddValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace tween_detail

// Settings and state shared by tweens and sequences; setters return the handle for chaining.
template <class Self> class TweenHandle {
 public:
  uint64_t id() const { return id_; }
  Self& SetEase(Ease e) {
    tween_detail::SetEase(id_, e);
    return self();
  }
  // Eases by a curve over time 0..1.
  Self& SetEase(const AnimationCurve& curve) {
    tween_detail::SetCurve(id_, curve);
    return self();
  }
  // true: runs on unscaled time (menus while timeScale is 0).
  Self& SetUpdate(bool unscaled) {
    tween_detail::SetUnscaled(id_, unscaled);
    return self();
  }
  Self& SetDelay(float seconds) {
    tween_detail::SetDelay(id_, seconds);
    return self();
  }
  // loops: total number of plays, -1 forever (not inside a sequence).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    tween_detail::SetLoops(id_, loops, type);
    return self();
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) {
    tween_detail::SetRelative(id_, relative);
    return self();
  }
  // Also dies quietly when this object is destroyed.
  Self& SetLink(const Object* target) {
    tween_detail::AddLink(id_, target);
    return self();
  }
  // false: stays alive at its end (can be restarted with Restart... or killed by hand).
  Self& SetAutoKill(bool autoKill) {
    tween_detail::SetAutoKill(id_, autoKill);
    return self();
  }
  Self& OnStart(tween_detail::Callback fn) { return Hook(tween_detail::Hook::Start, std::move(fn)); }
  Self& OnUpdate(tween_detail::Callback fn) { return Hook(tween_detail::Hook::Update, std::move(fn)); }
  // After each completed loop (also the last).
  Self& OnStepComplete(tween_detail::Callback fn) { return Hook(tween_detail::Hook::StepComplete, std::move(fn)); }
  Self& OnComplete(tween_detail::Callback fn) { return Hook(tween_detail::Hook::Complete, std::move(fn)); }
  // When killed by hand or completed (not when its target was destroyed).
  Self& OnKill(tween_detail::Callback fn) { return Hook(tween_detail::Hook::Kill, std::move(fn)); }

  // Not killed (a finished auto-kill tween is inactive).
  bool IsActive() const { return tween_detail::IsActive(id_); }
  // Active, not paused and not at its end.
  bool IsPlaying() const { return tween_detail::IsPlaying(id_); }
  bool IsComplete() const { return tween_detail::IsComplete(id_); }
  // complete = true jumps to the end first (OnComplete runs); infinite loops just stop.
  void Kill(bool complete = false) const { tween_detail::Kill(id_, complete); }
  // Jumps to the end, runs OnComplete, and dies unless auto-kill is off.
  void Complete() const { tween_detail::Complete(id_); }
  void Pause() const { tween_detail::SetPaused(id_, true); }
  void Play() const { tween_detail::SetPaused(id_, false); }
  float Duration(bool includeLoops = true) const { return tween_detail::Duration(id_, includeLoops); }
  float Elapsed(bool includeLoops = true) const { return tween_detail::Elapsed(id_, includeLoops); }

 protected:
  explicit TweenHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Hook(tween_detail::Hook h, tween_detail::Callback fn) {
    tween_detail::SetHook(id_, h, std::move(fn));
    return self();
  }
};

class Tweener : public TweenHandle<Tweener> {
 public:
  Tweener() : TweenHandle(0) {}
  explicit Tweener(uint64_t id) : TweenHandle(id) {}
};

// A timeline of tweens. Tweens added to a sequence are driven by it (their own update flag is ignored).
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() : TweenHandle(0) {}
  explicit Sequence(uint64_t id) : TweenHandle(id) {}
  // After everything so far.
  template <class T> Sequence& Append(const TweenHandle<T>& t) { return Insert(-1, t); }
  // At the same time as the last appended or inserted tween.
  template <class T> Sequence& Join(const TweenHandle<T>& t) {
    tween_detail::SequenceJoin(id_, t.id());
    return *this;
  }
  // At an absolute time (seconds) of the sequence.
  template <class T> Sequence& Insert(float at, const TweenHandle<T>& t) {
    tween_detail::SequenceInsert(id_, at, t.id());
    return *this;
  }
  Sequence& AppendInterval(float seconds) {
    tween_detail::SequenceInterval(id_, seconds);
    return *this;
  }
  Sequence& AppendCallback(tween_detail::Callback fn) { return InsertCallback(-1, std::move(fn)); }
  Sequence& InsertCallback(float at, tween_detail::Callback fn) {
    tween_detail::SequenceCallback(id_, at, std::move(fn));
    return *this;
  }
};

namespace Tween {

// The generic core: animates whatever get/set reach, linked to target (may be nullptr).
template <class T>
Tweener To(const Object* target, std::type_identity_t<std::function<T()>> get,
           std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
  auto from = std::make_shared<T>();
  auto to = std::make_shared<T>(end);
  return Tweener(tween_detail::Create(
      target, duration,
      [get, from, to, end](bool relative) {
        *from = get();
        *to = relative ? tween_detail::AddValue(*from, end) : end;
      },
      [set, from, to](float t) { set(tween_detail::LerpValue(*from, *to, t)); }));
}

// Value tweens: calls onValue with the value from → to.
Tweener To(float from, float to, float duration, std::function<void(float)> onValue);
Tweener To(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue);
Tweener To(engine::Color from, engine::Color to, float duration, std::function<void(engine::Color)> onValue);
// Does nothing for the duration (callbacks, delays).
Tweener Wait(float duration);

engine::Sequence Sequence();

// Kills every tween linked to target; complete = true jumps them to their end first.
int Kill(const Object* target, bool complete = false);
void KillAll(bool complete = false);
bool IsTweening(const Object* target);
// Active tweens (tests, diagnostics).
int ActiveCount();

}  // namespace Tween

}  // namespace engine
