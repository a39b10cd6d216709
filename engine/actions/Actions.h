// Every engine action, for files that build animations.
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/TransformActions.h"
