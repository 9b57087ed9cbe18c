// Records the stab messages an object receives.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/stabbing/physical_item.h"
#include "platform/core/component.h"

namespace game::test {

// Appends the name of each stab message its object receives to one list, in arrival order. Three
// of the four carry a Stabbing and go through a shared helper that also overwrites the last
// payload. A dislodge carries a penetration reference instead, so it overwrites its own field and
// leaves the last Stabbing as it was.
class StabRecorder : public Behaviour {
  ENGINE_MESSAGES(StabRecorder, Behaviour, MessageHandler("Stabbed", &StabRecorder::OnStabbed),
                  MessageHandler("Lodged", &StabRecorder::OnLodged),
                  MessageHandler("Dislodged", &StabRecorder::OnDislodged),
                  MessageHandler("Unstabbed", &StabRecorder::OnUnstabbed))
 public:
  std::vector<std::string> names;
  Stabbing last;
  PhysicalItem::PenetrationRef lastPenetration;

 private:
  void OnStabbed(const Stabbing& s) { Note("Stabbed", s); }
  void OnLodged(const Stabbing& s) { Note("Lodged", s); }
  void OnUnstabbed(const Stabbing& s) { Note("Unstabbed", s); }
  void OnDislodged(const PhysicalItem::PenetrationRef& p) {
    names.emplace_back("Dislodged");
    lastPenetration = p;
  }
  void Note(const char* name, const Stabbing& s) {
    names.emplace_back(name);
    last = s;
  }
};

}  // namespace game::test
