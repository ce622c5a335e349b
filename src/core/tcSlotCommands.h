// The unit's slot commands that do not move presets: delete, lock, unlock, factory lock, rename and
// recall into a processor. Each checks the rules once (locks, technician mode), sends its requests and
// answers what it did; the unit's answer shows in the directory when it reports the new summaries.
#pragma once

#include "core/tcUnitOpResult.h"

#include <QByteArray>
#include <QList>

#include <functional>

class QObject;
class tcPrompt;
class tcUnitPort;

// Refused as a whole when a selected used slot is locked (any lock state); otherwise asks "Preset Delete"
// (No being the default) and, on Yes and still logged in, deletes every selected slot (empty ones too) in
// order. batch(true) comes before the deletes go out and batch(false) after (the library holds its
// refills meanwhile).
tcUnitOpResult delete_slots(tcUnitPort& unit, const QList<int>& slot_list, tcPrompt& prompt,
                            QObject* anchor = nullptr, const std::function<void(bool)>& batch = {});

// Lock (state 1) every selected slot but the factory-locked ones, which are refused one by one.
tcUnitOpResult lock_slots(tcUnitPort& unit, const QList<int>& slot_list);
// Unlock every selected slot; outside technician mode a factory-locked one is refused.
tcUnitOpResult unlock_slots(tcUnitPort& unit, const QList<int>& slot_list, bool technician);
// Factory-lock (state 2) every selected slot; refused as a whole outside technician mode.
tcUnitOpResult factory_lock_slots(tcUnitPort& unit, const QList<int>& slot_list, bool technician);

// Renames one slot (the name as 8-bit text, at most 40 bytes); an empty name is not sent. Locked presets
// are not excluded: the unit decides.
tcUnitOpResult rename_slot(tcUnitPort& unit, int slot, const QString& name);

// Loads a slot into a processor (empty slots are not excluded; nothing changes locally).
tcUnitOpResult recall_slot(tcUnitPort& unit, int processor, int slot);
