// tcSkinAttr: the attribute context's value readers over the loading bench, and the wording of
// loading messages.
#include "skin/tcSkinAttr.h"

#include "skin/tcBenchMaster.h"
#include "skin/tcGuiImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int tcSkinAttrContext::number(const char* v) const
{
    return m_skin.eval_expr(v);
}

int tcSkinAttrContext::bounded(int value, const tcSkinBound& bound, const QString& name) const
{
    // In-range values come back as they are, with no warning.
    if (value >= bound.lo && value <= bound.hi)
        return value;
    // Example with kBoundSize: 20000 becomes 16384 and the warning reads "The size 20000 is
    // outside 0 to 16384 and is taken as 16384"; -3 becomes 0.
    const int clamped = std::clamp(value, bound.lo, bound.hi);
    const QByteArray text = QStringLiteral("WARNING: The %1 %2 is outside %3 to %4 and is taken as %5")
                                .arg(QLatin1String(bound.what))
                                .arg(value)
                                .arg(bound.lo)
                                .arg(bound.hi)
                                .arg(clamped)
                                .toUtf8();
    warn(name, text.constData());
    return clamped;
}

QRgb tcSkinAttrContext::colour(const char* v) const
{
    return m_skin.parse_colour(v);
}

Qt::Alignment tcSkinAttrContext::alignment(const char* v)
{
    return tcBenchMaster::parse_alignment(v);
}

QString tcSkinAttrContext::gradient_stops(const char* v) const
{
    return m_skin.gradient_stops(v);
}

QString tcSkinAttrContext::image_path(const char* v) const
{
    return m_skin.resolve_image_path(text(v));
}

tcFontRecord* tcSkinAttrContext::font(const char* v) const
{
    return m_skin.find_font(text(v));
}

tcGuiObject* tcSkinAttrContext::object(const char* v) const
{
    return m_skin.find_object(text(v));
}

bool tcSkinAttrContext::image(const char* v, tcGuiImage*& field) const
{
    tcGuiImage* image = m_skin.image_ref(v);
    // field is written only on success, so a default or earlier image survives an unusable name.
    if (image)
        field = image;
    return image != nullptr;
}

void tcSkinAttrContext::keyword(const tcSkinKeyword* table, const char* v, int& field)
{
    // The table ends at the first row whose text is null; the match is exact and case-sensitive,
    // and the first matching row wins.
    for (; table->text; ++table) {
        if (std::strcmp(table->text, v) == 0) {
            field = table->value;
            return;
        }
    }
}

bool tcSkinAttrContext::flag(const char* v)
{
    // Only the exact text "0" is false, so "", "00" and "false" all count as true.
    return std::strcmp(v, "0") != 0;
}

bool tcSkinAttrContext::int_flag(const char* v)
{
    // atoi reads a leading number: "00" and "abc" give 0 and so false, while "2x" gives 2 and so
    // true.
    return std::atoi(v) != 0;
}

void tcSkinAttrContext::warn(const QString& name, const char* text) const
{
    // The message is placed at the file being parsed and at the line this context was built with,
    // so it names the attribute's own line.
    m_skin.report(tcSkinMessage::placed(text, m_skin.parsed_file(), m_line, name));
}

QString skin_message(const char* text, long line, const QString& name)
{
    QString message = QString::fromUtf8(text);
    // The full stop is dropped so the line and name can be appended and the message still ends
    // with a single stop.
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    if (line > 0)
        message += QStringLiteral(" on line %1 of the skin file").arg(line);
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    if (!name.isEmpty() && !message.contains(quoted))
        message += QStringLiteral(", object ") + quoted;
    return message + QLatin1Char('.');
}
