/*
 * Puts the null check in one place, so shop code can pass layout fields in without testing them
 * first.
 */
#include "store/shop/OptionalParts.h"

#include "kits/widgets/display/Label.h"

namespace grumm::OptionalParts {

void Show(const Ref<ScenePart>& part, bool show)
{
    if (part)
        part->GetObject().SetActive(show);
}

void Write(const Ref<Label>& label, std::string_view text)
{
    if (label)
        label->SetText(text);
}

}  // namespace grumm::OptionalParts
