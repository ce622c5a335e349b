// tcApWiring: the main window's signal wiring, as a table of (sender, signal, receiver slot or signal).
// Every connection is queued: it carries the link's signals, raised on the receive thread, to the GUI
// thread, and defers the widget's own emissions to the event loop.
#pragma once

class tcAPBench;
class tcApWidget;
class tcLinkHub;

// The widget's own connections and those from the link's hub. Answers the number of rows that could not
// be connected (0 unless a row names a signal or slot that does not exist).
int wire_main_widget(tcApWidget* widget, tcLinkHub* hub);

// The connections from the control groups of a newly loaded skin (made anew on every load; they go with
// the bench). Answers the number of rows of present groups that could not be connected.
int wire_control_groups(tcApWidget* widget, const tcAPBench& bench);
