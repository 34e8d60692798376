/*
 * Builds the identity afresh on each call, with the version taken from the CATCARDS_VERSION macro
 * at compile time.
 */
#include "content/GameIdentity.h"

namespace Content {

engine::AppIdentity GameIdentity() {
    return engine::AppIdentity{
        .name = "Cat Cards",
        .id = "catcards",
        .version = CATCARDS_VERSION,
        .about = "Opens a portrait window; the mouse is the finger, Escape is the back key.",
        .userAgent = {},
        .icon = "catcards.svg",
    };
}

}  // namespace Content
