#pragma once
// Who the game is, as the engine shows and stores it: the window title, the
// usage text, the save and install folders, the user agent of downloads.
#include "engine/app/AppIdentity.h"

namespace Content {

// Cat Cards: name, application id "catcards", the build's version.
engine::AppIdentity GameIdentity();

}  // namespace Content
