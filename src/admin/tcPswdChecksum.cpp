// The login password check.
#include "admin/tcPswdChecksum.h"

#include "base/tcCrc32.h"

uint32_t pswd_checksum(const QString& password)
{
    // The CRC is computed over the Latin-1 bytes, not the QString's UTF-16 units.
    const QByteArray text = password.toLatin1();
    return crc32_of(text.constData(), static_cast<size_t>(text.size()));
}
