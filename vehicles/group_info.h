// PartList, GroupInfo, Groups: the member lists of connected vehicle parts. A PartList is held by
// reference: copies share one list, so the members of a group see each other's changes to it.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/ref.h"

namespace game {

class VehiclePart;

class PartList {
 public:
  using Items = std::vector<Ref<VehiclePart>>;

  PartList() : items_(std::make_shared<Items>()) {}
  // A new list of its own.
  PartList(Items items) : items_(std::make_shared<Items>(std::move(items))) {}  // NOLINT: implicit
  PartList(std::initializer_list<Ref<VehiclePart>> items) : PartList(Items(items)) {}

  Items& items() { return *items_; }
  const Items& items() const { return *items_; }
  operator const Items&() const { return *items_; }  // NOLINT: a snapshot copies from it
  bool SameListAs(const PartList& other) const { return items_ == other.items_; }

  auto begin() const { return items_->begin(); }
  auto end() const { return items_->end(); }
  size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  const Ref<VehiclePart>& operator[](size_t i) const { return (*items_)[i]; }
  void push_back(Ref<VehiclePart> p) { items_->push_back(std::move(p)); }
  void emplace_back(VehiclePart* p) { items_->emplace_back(p); }
  void clear() { items_->clear(); }
  bool Contains(const VehiclePart* p) const {
    return std::any_of(begin(), end(), [p](const Ref<VehiclePart>& e) { return e.Get() == p; });
  }
  // Removes every entry of p; keeps the order of the rest.
  void Remove(const VehiclePart* p) {
    std::erase_if(*items_, [p](const Ref<VehiclePart>& e) { return e.Get() == p; });
  }

 private:
  std::shared_ptr<Items> items_;
};

// A part's group record: elements is the member list its group shares.
struct GroupInfo {
  PartList elements;
};

// One computed group.
struct Groups {
  PartList list;
};

}  // namespace game
