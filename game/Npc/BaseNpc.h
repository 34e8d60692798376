#pragma once
// A pooled object of the world with no behaviour of its own.
#include "game/Pooling/BaseObject.h"

class BaseNpc : public BaseObject {};
