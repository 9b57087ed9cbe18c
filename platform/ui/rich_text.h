// RichText: a text whose string carries markup: <b>, <i>, <color=#RRGGBB|name>, <size=N|N%>, <br>;
// unknown tags are removed.
#pragma once
#include "platform/ui/text.h"

namespace engine {

class RichText : public Text {
 protected:
  std::vector<TextRun> Runs() const override;
};

}  // namespace engine
