#pragma once
// Destroying objects and components.
//
// Destroy marks at once: the object and its whole sub-tree (or the one component)
// read as destroyed from then on: Refs read null, queries and singleton lookups
// skip them, their timed tasks stop, engine calls on them do nothing. At the frame
// end (step 9) each marked sub-tree runs OnDisable (where an OnEnable ran), then
// OnDestroy (where an Awake ran), objects in pre-order; then it leaves the hierarchy
// and its memory is freed.
//
// DestroyImmediate runs those calls now and takes the sub-tree out of the
// hierarchy now; its memory is still freed at the next frame end, so raw pointers
// held by a running loop stay valid.
//
// Both ignore nullptr and already destroyed objects; templates (they live for the
// run) and a Transform on its own (destroy its GameObject) are refused with an error.
#include "engine/core/Object.h"

namespace engine {

void Destroy(Object* object);
void DestroyImmediate(Object* object);

}  // namespace engine
