#include "base/authoring/Note.h"

namespace grumm {

DESCRIBE(Note)
{
    FIELD(note);
}

}  // namespace grumm
