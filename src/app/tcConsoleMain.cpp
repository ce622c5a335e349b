// The console's start-up order: application, style, icon, splash, main widget, show, event loop.
#include "app/tcConsoleMain.h"

#include "app/KX9Widget.h"
#include "app/tcSplash.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int run_console(int argc, char** argv, const std::function<void(QApplication&)>& before_start)
{
    QApplication app(argc, argv);
    if (before_start)
        before_start(app);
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
