#pragma once

// What nearly every component needs: the idioms of the core, the maths and the scene.

#include "engine/core/Describe.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/math/MathFields.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
