// tcSplash: title and version line drawn centred in blue over the splash picture.
#include "tcSplash.h"

#include <QPainter>

namespace {
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 1;
constexpr int kVersionPatch = 9;
} // namespace

tcSplash::tcSplash(const QPixmap& pixmap) : QSplashScreen(pixmap)
{}

QString tcSplash::version_line()
{
    // __DATE__ is "Mmm dd yyyy" with the day padded to two characters, __TIME__ "hh:mm:ss".
    return QString::asprintf("Version: %d.%d.%d\tBuilt: %s, %s\n", kVersionMajor, kVersionMinor,
                             kVersionPatch, __DATE__, __TIME__);
}

void tcSplash::drawContents(QPainter* painter)
{
    painter->save();
    painter->setPen(QColor(0, 128, 255, 255));
    const int right = pixmap().width() - 1;

    QFont title_font(QStringLiteral("Arial"), m_title_points, QFont::Bold); // weight 75 of the old scale
    painter->setFont(title_font);
    painter->drawText(QRect(QPoint(0, m_title_top + 50), QPoint(right, m_title_top + 99)),
                      Qt::AlignHCenter | Qt::AlignTop, m_title);

    QFont version_font(QStringLiteral("Arial"), m_version_points, QFont::Normal); // weight 50
    painter->setFont(version_font);
    painter->drawText(QRect(QPoint(0, m_version_top + 50), QPoint(right, m_version_top + 99)),
                      Qt::AlignHCenter | Qt::AlignTop, version_line());
    painter->restore();
}
