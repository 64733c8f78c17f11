#include "kits/widgets/core/Accent.h"

namespace kits {

DESCRIBE(Accent) {}

}  // namespace kits
