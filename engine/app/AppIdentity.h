#pragma once
// Who the running application is: the game tells the engine once, before
// anything starts (main), and the engine uses it wherever it shows or stores a
// name: the window title and icon, the usage text, the save and content
// folders, the user agent of content downloads. The engine itself names no game.
#include <string>

namespace engine {

struct AppIdentity {
    std::string name = "Game";      // shown to people: window title, usage text
    std::string id = "game";        // in paths: [A-Za-z0-9._-], the save and share folder name
    std::string version = "0.0.0";  // the build's version text
    std::string about;              // one line for the usage text, after the name and version
    std::string userAgent;          // content downloads; "<id>/<version>" when empty
    std::string icon;               // the window icon: a PNG or SVG file of the content folder; "" for none
};

// Sets the identity; call before the engine starts anything (not thread-safe).
void SetAppIdentity(AppIdentity identity);
// The identity set, or the neutral defaults above.
const AppIdentity& GetAppIdentity();
// The user agent of content downloads: userAgent, or "<id>/<version>".
std::string UserAgent();

}  // namespace engine
