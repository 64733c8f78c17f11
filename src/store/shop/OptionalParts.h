#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

// For the parts of a layout that its author may leave out: each of these does nothing for an absent one.
namespace grumm::OptionalParts {

// Switches the part's whole object.
void Show(const Ref<ScenePart>& part, bool show);
void Write(const Ref<Label>& label, std::string_view text);

}  // namespace grumm::OptionalParts
