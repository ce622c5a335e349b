// tcSplash: the start-up splash screen with the product title and the version line.
#pragma once

#include <QSplashScreen>

class tcSplash : public QSplashScreen
{
public:
    explicit tcSplash(const QPixmap& pixmap);

    // "Version: 1.1.9\tBuilt: <build date>, <build time>\n"
    static QString version_line();

protected:
    void drawContents(QPainter* painter) override;

private:
    QString m_title = QStringLiteral("Sondrel Audio Processing Zephan");
    int m_title_points = 11;
    int m_version_points = 8;
    int m_title_top = 8;
    int m_version_top = 26;
};
