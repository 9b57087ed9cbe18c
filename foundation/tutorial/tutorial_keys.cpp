/*
 * Holds the tutorial keys in one fixed order and finds a key's position by a linear search, so the
 * list order is the contract between a key and its video.
 */
#include "foundation/tutorial/tutorial_keys.h"

#include <algorithm>

namespace game {

const std::vector<std::string>& TutorialKeys::KeysList() {
  // Built once, on the first call. Inserting or reordering entries changes the index raised for
  // the entries after that point: dragKey gives 0 and toiletTutor gives 14.
  static const std::vector<std::string> keys{std::string(dragKey),
                                             std::string(doubleTapItemKey),
                                             std::string(shootSpecificTarget),
                                             std::string(doubleTapPick),
                                             std::string(doubleTapCharacterAttack),
                                             std::string(doubleTapResize),
                                             std::string(choosePower),
                                             std::string(moveSyringe),
                                             std::string(explosiveActive),
                                             std::string(chooseClothing),
                                             std::string(chooseVehicle),
                                             std::string(chooseBuilding),
                                             std::string(multipleObjects),
                                             std::string(specialPlayer),
                                             std::string(toiletTutor)};
  return keys;
}

int TutorialKeys::IndexOf(std::string_view key) {
  const auto& keys = KeysList();
  auto it = std::find(keys.begin(), keys.end(), key);
  // An unlisted key gives -1, and TutorialHints::Show passes that on to its listeners and still
  // stores the key.
  return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

}  // namespace game
