// Connection points of vehicle parts, the drag and the snap search with its lines.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/templates.h"
#include "vehicles/build_mode.h"
#include "vehicles/line_render_reference.h"
#include "vehicles/snap_point_grid.h"
#include "vehicles/vehicle_part.h"
#include "foundation/selection/lockable_item.h"

namespace game {

namespace {
constexpr Color kSnapColor{0, 1, 0, 1};
constexpr Color kOtherColor{1, 0, 0, 1};

// A wheel already hinged to something is never a target.
bool IsMountedWheel(const VehiclePart* p) { return p->isWheel && p->GetComponent<HingeJoint2D>(); }

// Without a BuildMode this is false, so Update then carries on with grouping and dragging.
bool BuildModeOff() { return BuildMode::Current && !BuildMode::Current->BuildModeEnabled(); }

void SetPointsActive(const std::vector<Ref<VehiclePart>>& list, bool active) {
  for (const Ref<VehiclePart>& p : list)
    if (p)
      for (const Ref<Transform>& point : p->points)
        if (point) point->gameObject()->SetActive(active);
}
}  // namespace

void VehiclePart::SetIsDrag(bool value) {
  isDrag_ = value;
  if (value) {
    // Update has to count up to kMinDragTime again before this drag searches for a snap.
    time = 0;
    UpdateLayer();
  }
  EndDrag();
}

// Gives the group new sorting orders while keeping its internal stacking. With layer at 10,
// sprites of order 7, 3 and 5 become 13, 11 and 12. Equal orders keep their list order, and
// without a sprite on this part the list order is used for all.
void VehiclePart::UpdateLayer() {
  std::vector<SpriteRenderer*> sprites;
  for (const Ref<VehiclePart>& m : currentObject)
    if (m && m->sprite) sprites.push_back(m->sprite.Get());
  if (sprite)
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
      return a->sortingOrder < b->sortingOrder;
    });
  for (SpriteRenderer* s : sprites) s->sortingOrder = ++layer;
}

// Works only while time is stopped. The temporary parent gets the inverse of this part's scale:
// (2, 4, 1) gives (0.5, 0.25, 1), and a zero axis gives 1 to avoid dividing by zero.
void VehiclePart::OnStartDrag() {
  if (Time::timeScale != 0 || !tempParentGroup) return;
  const Vec3 s = transform()->localScale();
  auto inverse = [](float v) { return v != 0 ? 1 / v : 1; };
  tempParentGroup->transform()->SetLocalScale({inverse(s.x), inverse(s.y), inverse(s.z)});
  const std::vector<Ref<VehiclePart>> members = currentObject;
  for (const Ref<VehiclePart>& m : members)
    if (m && m.Get() != this) m->transform()->SetParent(tempParentGroup->transform(), true);
}

// Takes the other members out from under the temporary parent of OnStartDrag by making them
// siblings of this part.
void VehiclePart::ChangeParent() {
  const std::vector<Ref<VehiclePart>> members = currentObject;
  for (const Ref<VehiclePart>& m : members)
    if (m && m.Get() != this) m->transform()->SetParent(transform()->parent(), true);
}

// Splits the registered parts into the own group and possible targets. With A, B, C, D registered
// and A grouped with B, currentObject is {A, B} and otherObject {C, D}, so a group never snaps to
// itself. A part without a group counts as a group of one.
void VehiclePart::DeterminePoints() {
  otherObject = parts ? *parts : std::vector<Ref<VehiclePart>>{};
  currentObject = groupInfo.elements.empty() ? PartList{Ref<VehiclePart>(this)} : groupInfo.elements;
  pointsGroup.clear();
  for (const Ref<VehiclePart>& m : currentObject) {
    if (!m) continue;
    std::erase(otherObject, m);
    pointsGroup.insert(pointsGroup.end(), m->points.begin(), m->points.end());
  }
}

void VehiclePart::ClearGroups() {
  std::erase_if(pointsGroup, [](const Ref<Transform>& t) { return !t; });
}

void VehiclePart::ClearOther() {
  std::erase_if(otherObject, [](const Ref<VehiclePart>& p) { return !p; });
}

// Checks every target point for one own point. On equal distances the first found stays, and with
// no target the distance remains kNone and the point empty.
PointInfo VehiclePart::FindNear(Transform* point) const {
  PointInfo info;
  if (!point) return info;
  info.pointInitial = point;
  info.distance = PointInfo::kNone;
  const Vec3 from = point->position();
  for (const Ref<VehiclePart>& o : otherObject) {
    if (!o || IsMountedWheel(o.Get())) continue;
    for (const Ref<Transform>& q : o->points) {
      if (!q) continue;
      const float d = SnapPointGrid::Distance(from, q->position());
      if (d < info.distance) info.distance = d, info.point = q;
    }
  }
  return info;
}

std::vector<PointInfo> VehiclePart::FindNearFromAll() {
  // Needed first, because the loop over pointsGroup uses each entry without a null check.
  ClearGroups();
  SnapPointGrid grid;
  for (const Ref<VehiclePart>& o : otherObject) {
    if (!o || IsMountedWheel(o.Get())) continue;
    for (const Ref<Transform>& q : o->points)
      if (q) grid.Add(q.Get(), q->position());
  }
  grid.Build(distanceAlign);
  std::vector<PointInfo> out;
  out.reserve(pointsGroup.size());
  for (const Ref<Transform>& p : pointsGroup) {
    const SnapPointGrid::Hit hit = grid.Nearest(p->position());
    // One result for each own point, in the same order, even if nothing was near; DrawLines pairs
    // lines with results by index.
    out.push_back(PointInfo{hit.point, hit.distance, p});
  }
  return out;
}

std::optional<PointInfo> VehiclePart::GetNearPoints(const std::vector<PointInfo>& list) {
  if (list.empty()) return std::nullopt;
  const PointInfo* best = nullptr;
  float min = PointInfo::kNone;
  for (const PointInfo& e : list)
    if (e.distance < min) min = e.distance, best = &e;
  // If no distance is below kNone the first entry is returned, so a result does not mean that a
  // target exists; callers must check the distance.
  return best ? *best : list.front();
}

// Finds a second connection that does not share the first one's target parent. Say P and Q lie
// under one parent at 0.1 and 0.15, R under another at 0.3, and distanceAlign2 is 0.5: if P was
// first, Q is refused and R is chosen. Nothing within distanceAlign2 gives an empty result.
std::optional<PointInfo> VehiclePart::GetNearPoints(const std::vector<PointInfo>& list,
                                                    const PointInfo& firstSelected) const {
  const Transform* holder = firstSelected.point ? firstSelected.point->parent() : nullptr;
  std::optional<PointInfo> out;
  float min = PointInfo::kNone;
  for (const PointInfo& e : list) {
    if (!(e.distance < min) || !(e.distance < distanceAlign2)) continue;
    if (e.pointInitial == firstSelected.pointInitial && e.point == firstSelected.point) continue;
    if (e.point == firstSelected.point) continue;
    if (holder && e.point && e.point->IsChildOf(holder)) continue;
    out = e;
    min = e.distance;
  }
  return out;
}

void VehiclePart::DrawLines(const std::vector<PointInfo>& list) {
  const std::optional<PointInfo> first = GetNearPoints(list);
  const std::optional<PointInfo> second = first ? GetNearPoints(list, *first) : std::nullopt;
  // One pair in range is enough to show the lines of all points; the chosen pairs get kSnapColor
  // and the others kOtherColor.
  const bool inRange = (first && first->distance < distanceAlign) || (second && second->distance < distanceAlign2);
  auto same = [](const std::optional<PointInfo>& a, const PointInfo& b) {
    // Both ends are compared because the chosen pairs are copies and not references into the list.
    return a && a->pointInitial == b.pointInitial && a->point == b.point;
  };
  for (size_t i = 0; i < list.size(); ++i) {
    // The list covers the points of the whole group, while EnsureLines makes lines for this part's
    // own points only, so more slots may be needed. Their line objects are made once something is
    // in range.
    if (lines.size() <= i) lines.emplace_back();
    if (!inRange) {
      if (LineRenderer* line = lines[i].Get())
        if (auto* ref = line->GetComponent<LineRenderReference>()) ref->draw = false;
      continue;
    }
    if (!lines[i] && prefabLineRender) {
      GameObject* made = Instantiate(prefabLineRender.Get());
      lines[i] = made->GetComponentInChildren<LineRenderer>(true);
    }
    LineRenderer* line = lines[i].Get();
    if (!line) continue;
    line->material()->SetColor("_Color", same(first, list[i]) || same(second, list[i]) ? kSnapColor : kOtherColor);
    if (auto* ref = line->GetComponent<LineRenderReference>()) {
      ref->draw = true;
      ref->target1 = list[i].point;
      ref->target2 = list[i].pointInitial;
    }
  }
}

// Works on the lists of the last DeterminePoints, so Update calls that first.
void VehiclePart::ShowPoints() const {
  SetPointsActive(currentObject, true);
  SetPointsActive(otherObject, true);
}

void VehiclePart::HidePoints() const {
  SetPointsActive(currentObject, false);
  SetPointsActive(otherObject, false);
}

void VehiclePart::HideLines() const {
  for (const Ref<LineRenderer>& line : lines)
    if (line)
      if (auto* ref = line->GetComponent<LineRenderReference>()) ref->draw = false;
}

void VehiclePart::HidePoinsAndCreateNew() {
  const GameObject* marker = BuildMode::Current ? BuildMode::Current->prefabPoint.Get() : nullptr;
  for (const Ref<Transform>& point : points) {
    if (!point) continue;
    point->gameObject()->SetActive(false);
    // The search also returns the point itself, which is skipped. Markers from an earlier call are
    // switched off here with the other children, before the new one is added.
    for (Transform* child : point->GetComponentsInChildren<Transform>(true))
      if (child != point.Get()) child->gameObject()->SetActive(false);
    if (!marker) continue;
    GameObject* made = Instantiate(marker, point.Get(), true);
    // The marker is active but its point is not, so it appears only once ShowPoints activates the
    // point.
    made->SetActive(true);
    made->transform()->SetLocalPosition({0, 0, 0});
  }
}

void VehiclePart::OnBuildModeChanged() {
  // A missing BuildMode counts as off here, unlike in BuildModeOff.
  if (BuildMode::Current && BuildMode::Current->BuildModeEnabled()) {
    ShowPoints();
    return;
  }
  Log::Info("BuildModeFalse");
  HidePoints();
  HideLines();
}

void VehiclePart::EnsureLines() {
  lines.clear();
  if (!prefabLineRender) return;
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* made = Instantiate(prefabLineRender.Get(), transform());
    lines.emplace_back(made->GetComponentInChildren<LineRenderer>(true));
  }
}

void VehiclePart::DestroyLines() {
  for (const Ref<LineRenderer>& line : lines)
    if (line) Destroy(line->gameObject());
  lines.clear();
}

// The car flag, dismounting and lights are handled in any mode; grouping and dragging stop at the
// build mode check. Regrouping comes before the drag so that DeterminePoints sees the new groups.
void VehiclePart::Update() {
  CarFlag();
  if (disamount) {
    disamount = false;
    DisamountAll();
  } else {
    UpdateLights();
  }
  if (BuildModeOff()) return;
  if (determine) {
    determine = false;
    DetermineGroup();
  }
  if (isDrag_) {
    LockableItem* selectable = item();
    if (selectable && !selectable->Locked) {
      DeterminePoints();
      // Delta time is 0 while the game is paused, so unscaled time keeps the drag timer running.
      time += Time::deltaTime != 0 ? Time::deltaTime : Time::unscaledDeltaTime;
      if (!otherObject.empty() && time >= kMinDragTime) {
        const std::vector<PointInfo> list = FindNearFromAll();
        pointInfoEndDrag = GetNearPoints(list);
        // Both results are stored and stay until the next search, so they outlive the frame in
        // which they were found.
        pointInfoEndDrag2 = pointInfoEndDrag ? GetNearPoints(list, *pointInfoEndDrag) : std::nullopt;
        ShowPoints();
        DrawLines(list);
      }
    }
    // Runs once per drag, on its first frame, and after DeterminePoints so that currentObject is
    // up to date when the members are moved; a locked item skips that refresh.
    if (!PrevIsDrag) OnStartDrag();
  }
  PrevIsDrag = isDrag_;
}

}  // namespace game
