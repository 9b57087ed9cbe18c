/*
 * Supplies Text with runs parsed from markup, using BaseRun as the starting style.
 */
#include "platform/ui/rich_text.h"

#include "platform/serial/type_registry.h"

namespace engine {

std::vector<TextRun> RichText::Runs() const { return ParseRichText(text, BaseRun()); }

ENGINE_REGISTER_COMPONENT(RichText);

}  // namespace engine
