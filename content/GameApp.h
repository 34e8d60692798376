#pragma once
// The whole run of the game executable in one place: the game's identity, the
// command line, then each service in dependency order (log, save, analytics,
// content, the app shell, the game), torn down in reverse on every path out.
// Each stage's time goes to the log as "Start-up: <stage> <ms> ms".

namespace Content {

// Runs the game for this command line; returns the process exit code
// (0, 1 when something could not start, 2 for a bad command line).
int RunGame(int argc, char** argv);

}  // namespace Content
