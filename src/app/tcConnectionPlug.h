// Plugs the connection lifecycle into the main window: its hooks reach the window's bench, meters and
// message boxes, and the link's status reports arrive as the window's own queued signals.
#pragma once

class tcApWidget;

// After the window's context exists and its signals are wired; the window owns the lifecycle afterwards.
void plug_connection(tcApWidget& widget);
