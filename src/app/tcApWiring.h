// tcApWiring: the main window's signal wiring, as tables of member-function pointers, one per sender class
// (the widget itself, the link's hub, the Main and Preset control groups). Every connection is queued: it
// carries the link's signals, raised on the receive thread, to the GUI thread, and defers the widget's own
// emissions to the event loop.
#pragma once

class tcAPBench;
class tcApWidget;
class tcLinkHub;

// The widget's own connections and those from the link's hub (none without a hub). Answers the number of
// connections that could not be made (0 unless an object is missing).
int wire_main_widget(tcApWidget* widget, tcLinkHub* hub);

// The connections from the control groups of a newly loaded skin, and from the widget to the skin's preset
// tree (made anew on every load; they go with the bench). Answers the number that could not be made.
int wire_control_groups(tcApWidget* widget, const tcAPBench& bench);
