// tcSkinMessage: the compiler-style line and the records of messages worded with their place.
#include "skin/tcSkinMessage.h"

#include "skin/tcSkinAttr.h"

QString tcSkinMessage::editor_line() const
{
    QString out = file;
    // A line of 0 means the message has none, so the result reads "FILE: error: TEXT" with no line
    // number.
    if (line > 0)
        out += QLatin1Char(':') + QString::number(line);
    out += severity == kError ? QLatin1String(": error: ") : QLatin1String(": warning: ");
    out += text;
    const QString quoted = QLatin1Char('"') + object + QLatin1Char('"');
    // The object is added only when the text does not already quote it; for example, text naming
    // "vol" with the object "vol" gets no suffix.
    if (!object.isEmpty() && !text.contains(quoted))
        out += QStringLiteral(", object ") + quoted;
    return out;
}

tcSkinMessage tcSkinMessage::placed(const char* text, const QString& file, long line, const QString& object)
{
    tcSkinMessage m;
    m.file = file;
    m.line = line;
    m.object = object;
    // The log line is worded from the raw text, before its severity prefix and final dot are
    // stripped.
    m.log_line = skin_message(text, line, object);
    QString bare = QString::fromUtf8(text);
    if (bare.startsWith(QLatin1String("ERROR: "))) {
        m.severity = kError;
        // Seven is the length of "ERROR: " and nine that of "WARNING: "; text with neither prefix
        // stays a warning.
        bare.remove(0, 7);
    } else if (bare.startsWith(QLatin1String("WARNING: "))) {
        bare.remove(0, 9);
    }
    if (bare.endsWith(QLatin1Char('.')))
        bare.chop(1);
    m.text = bare;
    return m;
}
