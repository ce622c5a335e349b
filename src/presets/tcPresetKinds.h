// Item kinds of the preset trees: every item keeps its kind in Qt::UserRole of column 0 and, for items on
// disk, its absolute path in Qt::UserRole + 1. Rows of the processor pane keep their slot (0 .. 79).
#pragma once

#include <Qt>

enum : int
{
    ITEM_FOLDER = 0x2001,
    ITEM_FILE = 0x2002,
    ITEM_PKG_FOLDER = 0x2004, // folder inside an installed preset package (protected)
    ITEM_PKG_FILE = 0x2008,
    ITEM_UNIT_PRESET = 0x8000 // plus the slot, 0 .. 79
};

inline constexpr int kKindRole = Qt::UserRole;
inline constexpr int kPathRole = Qt::UserRole + 1;

inline bool is_file_kind(int kind)
{
    return (kind & 0x2000) && (kind & (0x0002 | 0x0008));
}
// Only package folders carry the protected bit.
inline bool is_protected_kind(int kind)
{
    return (kind & 0x0004) != 0;
}
inline bool is_unit_preset_kind(int kind)
{
    return (kind & ITEM_UNIT_PRESET) != 0;
}
