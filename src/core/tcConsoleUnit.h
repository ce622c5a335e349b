// The console's unit as the core's operations see it: the logged-in rule and the operator's modes read
// from the application context, and a tcUnitPort over the context's link and tables.
#pragma once

#include "core/tcUnitPort.h"

struct tcAppContext;

// Logged in (connection state 3) and the connection of that login still up: requests reach the unit. A
// drop shows on the link at once (and a reconnect as a new generation), while the connection state
// follows through a queued signal.
bool unit_logged_in(const tcAppContext& ctx);
// "FACTORY"/"TECH" and "FACTORY"/"ZEPHAN" as the store holds them now (technician checks read it again
// each time); without a store, what was read at start-up.
bool technician_mode_now(const tcAppContext& ctx);
bool factory_mode_now(const tcAppContext& ctx);

// The context's unit: its link of the moment and its tables. The context outlives the port.
tcUnitPort console_unit(tcAppContext& ctx);

class tcPresetList;
struct tcSlotStoreRequest;

// A paste of the list into consecutive slots from `first` as the console makes it: technician mode read
// now decides whether lock states are copied.
tcSlotStoreRequest paste_request(const tcAppContext& ctx, const tcPresetList& list, int first);
