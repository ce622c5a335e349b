// The console's entry: application object, style, icon, splash, main widget, event loop.
#include "app/KX9Widget.h"
#include "app/tcSplash.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Resources/melkar_vee.png")));

    auto* splash = new tcSplash(QPixmap(QStringLiteral(":/Resources/splash.bmp")));
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    auto* main_widget = new KX9Widget;
    g_main_widget = main_widget;
    main_widget->initialise(QApplication::arguments());

    main_widget->show();
    splash->finish(main_widget);
    delete splash;

    int result = QApplication::exec();
    g_main_widget = nullptr;
    delete main_widget;
    return result;
}
