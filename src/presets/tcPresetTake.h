// Taking presets into the current processor: a favorite file, or a unit preset by recall; and the preset
// trees (take dialog, main-screen tree) that list the favorites and the unit's presets for it.
#pragma once

class QString;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct tcAppContext;

// Reads the preset file into the current processor: every parameter is set with source 4 (so it is sent
// to the unit), the file's summary becomes the processor's summary and the unit is told. A file that
// cannot be read completely (gone, unreadable, cut, no preset) is reported to parent naming the file, and
// nothing is taken: false.
bool take_preset_file(tcAppContext& ctx, const QString& path, QWidget* parent);

// Clears the tree and fills it with the favorites (folders and files) and, with include_unit, a "Sondrel"
// item holding the unit's used presets in slot order (lock state 3 left out). Expands "Sondrel", or the
// first item without it.
void fill_take_tree(tcAppContext& ctx, QTreeWidget* tree, bool include_unit);

// A double click in such a tree: a file item is taken with take_preset_file, a unit preset is recalled into
// the current processor (off line: "You must be online ..."); anything else does nothing. false when the
// item's file could not be taken: the tree no longer shows the disk and should be refilled (after the
// item's signal has returned: the refill deletes the item).
bool take_tree_item(tcAppContext& ctx, QTreeWidgetItem* item, QWidget* parent);
