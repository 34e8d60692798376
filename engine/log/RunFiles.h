#pragma once
// Files kept one a run (the log, the analytics events): before a run starts its
// own file at path, the files of the runs before move back one place, path to
// path.1 (newest) up to path.<keepRuns>, and older ones are deleted, so what a
// long-lived install keeps stays bounded.
#include <string>

namespace engine {

// Moves the files of the runs before out of path's way (see above); keepRuns 0 deletes path.
void KeepRunFiles(const std::string& path, int keepRuns);

}  // namespace engine
