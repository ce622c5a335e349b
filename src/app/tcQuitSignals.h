// tcQuitSignals: the end of a session (SIGTERM, SIGHUP) or Ctrl+C on a terminal (SIGINT) closes the console
// as its "Exit" does: the link goes, the store and the window position are written.
#pragma once

class QObject;

// Installs the handlers, as early as possible: a signal from then on is kept, not fatal.
void catch_quit_signals();
// From the event loop on, a kept or later signal closes the windows on the GUI thread. Called right before
// the loop starts, so a signal during start-up closes the finished window rather than nothing. The notifier
// belongs to owner (the application object).
void close_on_quit_signals(QObject* owner);
