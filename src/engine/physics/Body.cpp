#include "engine/physics/Body.h"

namespace engine {

DESCRIBE(Body) {}

}  // namespace engine
