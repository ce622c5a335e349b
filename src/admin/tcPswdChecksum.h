// The login password check: the console never keeps or sends a password's text, only this checksum of it.
#pragma once

#include <QString>

#include <cstdint>

// CRC-32 (zlib) of the password as 8-bit text; the empty password gives 0, the default of every remembered
// value. The checksum is a password equivalent: it is never logged or shown.
uint32_t pswd_checksum(const QString& password);
