// The status objects of the main screen: "CHK_ONLINE" (on-line mode), "STAT_ONLINE" (connection status
// text, its state as the display's look), "STAT_DEVICE" (device name), "STAT_PRESET" (running preset and
// whether it was modified). A skin may have any of them.
#pragma once

class tcBench;
class tcAppStatus;

// Shows the status in the bench's objects; a missing object or one of another kind is passed over.
void push_status_to_bench(tcBench& bench, const tcAppStatus& status);
