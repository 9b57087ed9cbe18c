/*
 * Raises the tutorial signal for a key and then stores the key, so ShowOnce stays silent for it
 * from then on.
 */
#include "foundation/tutorial/tutorial_hints.h"

#include "foundation/tutorial/tutorial_keys.h"
#include "platform/storage/save_store.h"

namespace game {

void TutorialHints::Show(std::string_view key) {
  OnCheckTutorial.Invoke(TutorialKeys::IndexOf(key));
  SaveStore::Save(key, true);
}

void TutorialHints::ShowOnce(std::string_view key) {
  if (!SaveStore::KeyExists(key)) Show(key);
}

}  // namespace game
