// Component kinds that item templates carry as data only.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/particle_system_renderer.h"

namespace game {

// The values are written out, so inserting or reordering names doesn't shift the others.
enum class MaterialTypeEnum {
  Plaster = 0,
  Metall = 1,
  Folliage = 2,
  Rock = 3,
  Wood = 4,
  Brick = 5,
  Concrete = 6,
  Dirt = 7,
  Glass = 8,
  Water = 9
};

class MaterialType : public Behaviour {
 public:
  // A new component counts as Plaster until Visit or other code sets it.
  MaterialTypeEnum TypeOfMaterial = MaterialTypeEnum::Plaster;
  template <class V> void Visit(V& v) { v("TypeOfMaterial", TypeOfMaterial); }
};

// Body segments tint its particle renderer's material.
class BloodBleed : public Behaviour {
 public:
  Ref<ParticleSystemRenderer> _renderer;
  // The string is the name passed to the visitor, separate from the member's own, so it must stay
  // when the member is renamed.
  template <class V> void Visit(V& v) { v("_renderer", _renderer); }
};

class CollidersCreator : public Behaviour {
 public:
  // A starting value that a visitor can replace; nothing in this class reads it.
  float pixelSize = 0.069f;
  template <class V> void Visit(V& v) { v("pixelSize", pixelSize); }
};

// Markers without content.
class FPS_CustomLight : public Behaviour {};
// Each marker needs its own type, because components are registered and looked up by type.
class FPS_UseLight : public Behaviour {};
class Blocks : public Behaviour {};
class Clothes : public Behaviour {};
class CopySitPosition : public Behaviour {};
class TrashCan : public Behaviour {};
class FPSManager : public Behaviour {};

}  // namespace game
