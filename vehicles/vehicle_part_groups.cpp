// Groups of vehicle parts: the connected components of the links between the registered parts.
#include <numeric>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicles/vehicle_part.h"

namespace game {

// Lists only the joints sitting on this part. A joint on A that holds B shows up for A and not for
// B, so a caller that needs both directions must combine them, as DetermineGroup does.
std::vector<Joint2D*> VehiclePart::Links(const VehiclePart* part) {
  std::vector<Joint2D*> out;
  if (!part) return out;
  for (Joint2D* j : part->GetComponents<Joint2D>()) {
    if (IsInitialJoint(j, part) || !j->connectedBody()) continue;
    if (j->connectedBody()->GetComponent<VehiclePart>()) out.push_back(j);
  }
  return out;
}

std::vector<Joint2D*> VehiclePart::LostLinks(const VehiclePart* part) {
  std::vector<Joint2D*> out;
  if (!part) return out;
  for (Joint2D* j : part->GetComponents<Joint2D>())
    if (!IsInitialJoint(j, part) && j->connectedBodyLost()) out.push_back(j);
  return out;
}

// Collects the joints before destroying any, so the part's components are not changed while they
// are being walked.
void VehiclePart::DropLinks(VehiclePart* part, bool onlyLost) {
  std::vector<Joint2D*> doomed = LostLinks(part);
  if (!onlyLost) {
    const std::vector<Joint2D*> links = Links(part);
    doomed.insert(doomed.end(), links.begin(), links.end());
  }
  for (Joint2D* j : doomed) {
    j->SetConnectedBody(nullptr);
    DestroyImmediate(j);
  }
}

// Merges linked parts with a union-find. With A, B, C, D registered and joints A to C and D to C,
// the nodes are A 0, C 1, B 2, D 3. The first link sets root[1] to 0, the second root[3] to 0,
// which gives the groups {A, C, D} and {B}. A linked part that is not registered still joins a
// group.
void VehiclePart::DetermineGroup() {
  // Every part seen, in the order of first sight: each registered part, then the parts it links to.
  std::vector<VehiclePart*> nodes;
  std::unordered_map<const VehiclePart*, size_t> index;
  auto node = [&](VehiclePart* p) {
    auto [it, added] = index.try_emplace(p, nodes.size());
    if (added) nodes.push_back(p);
    return it->second;
  };
  std::vector<std::pair<size_t, size_t>> links;
  const std::vector<Ref<VehiclePart>> registered = parts ? *parts : std::vector<Ref<VehiclePart>>{};
  for (const Ref<VehiclePart>& p : registered) {
    if (!p) continue;
    const size_t from = node(p.Get());
    for (Joint2D* j : Links(p.Get())) links.emplace_back(from, node(j->connectedBody()->GetComponent<VehiclePart>()));
  }
  std::vector<size_t> root(nodes.size());
  std::iota(root.begin(), root.end(), size_t{0});
  auto find = [&root](size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  for (auto [a, b] : links) {
    const size_t ra = find(a), rb = find(b);
    if (ra != rb) root[std::max(ra, rb)] = std::min(ra, rb);  // the earlier part leads
  }
  // A new list is built and then shared by all registered parts, so a holder of the previous one
  // does not see it change halfway.
  auto groups = std::make_shared<std::vector<Groups>>();
  std::unordered_map<size_t, size_t> groupOfRoot;
  for (size_t i = 0; i < nodes.size(); ++i) {
    auto [it, added] = groupOfRoot.try_emplace(find(i), groups->size());
    if (added) groups->push_back(Groups{});
    (*groups)[it->second].list.emplace_back(nodes[i]);
  }
  for (const Ref<VehiclePart>& p : registered)
    if (p) p->groups1 = groups;
  groups1 = groups;
  UpdateCurrentGroup();
}

void VehiclePart::UpdateCurrentGroup() {
  // Raised before the early return, so that CarFlag checks again even when there is no registry.
  // Past that return groups1 must be set, as DetermineGroup ensures.
  ++groupsVersion_;
  if (!parts) return;
  for (const Ref<VehiclePart>& v : *parts) {
    if (!v) continue;
    for (const Groups& k : *groups1) {
      if (!k.list.Contains(v.Get())) continue;
      v->groupInfo = GroupInfo{k.list};
      v->currentObject = k.list;
      break;  // groups never overlap
    }
  }
}

}  // namespace game
