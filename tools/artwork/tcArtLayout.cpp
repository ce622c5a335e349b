// tcArtLayout: the regions of the skin file that shape the background picture.
#include "tcArtLayout.h"

#include <QFile>
#include <QXmlStreamReader>

// Reads the file token by token and sorts each region by the prefix of its "id". Regions whose
// names match none of the prefixes are skipped, a later "FACE" replaces an earlier one, and each
// list keeps file order.
bool tcArtLayout::read(const QString& skin_xml)
{
    QFile file(skin_xml);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1").arg(skin_xml);
        return false;
    }
    QXmlStreamReader xml(&file);
    // Open elements so far. The root element is depth 1 and its children are depth 2; an end tag
    // lowers the count before the start-tag test below.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        // Only regions directly under "skin": inside a container a region's name takes a prefix.
        if (depth != 2 || xml.name() != QLatin1String("region"))
            continue;
        const auto a = xml.attributes();
        const QString name = a.value("id").toString();
        // All four fields must parse. A missing attribute reads as empty, so toInt fails and that
        // region is reported the same way as a non-number.
        int v[4];
        const char* keys[4] = {"x", "y", "w", "h"};
        for (int k = 0; k < 4; ++k) {
            bool ok = false;
            v[k] = a.value(keys[k]).toInt(&ok);
            if (!ok) {
                error = QStringLiteral("%1 line %2: region \"%3\" field \"%4\" is not a plain number")
                            .arg(skin_xml)
                            .arg(xml.lineNumber())
                            .arg(name, keys[k]);
                return false;
            }
        }
        const QRect r(v[0], v[1], v[2], v[3]);
        if (name == QLatin1String("FACE"))
            face = r;
        else if (name.startsWith("BAR_"))
            bars.push_back({name, r});
        else if (name.startsWith("PANEL_"))
            panels.push_back({name, r});
        else if (name.startsWith("WELL_"))
            wells.push_back({name, r});
    }
    if (xml.hasError()) {
        error = QStringLiteral("%1 line %2: %3").arg(skin_xml).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    // QRect::isEmpty is also true for a zero or negative width or height, so a "FACE" with w="0"
    // is refused like a missing one.
    if (face.isEmpty()) {
        error = QStringLiteral("%1: no region \"FACE\" giving the background's size").arg(skin_xml);
        return false;
    }
    return true;
}
