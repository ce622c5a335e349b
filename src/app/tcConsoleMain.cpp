// The console's start-up order: application, style, icon, splash, main widget, show, event loop.
#include "app/tcConsoleMain.h"

#include "app/KX9Widget.h"
#include "app/tcDialogPrompt.h"
#include "app/tcQuitSignals.h"
#include "app/tcSplash.h"
#include "core/tcAppFolders.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>

namespace {
// Ends the splash when the main window has painted for the first time (instead of waiting for the window
// inside QSplashScreen::finish before the event loop runs), and with "--quit-after-first-paint" writes
// "painted" on standard output and quits then, so start-up can be measured on any platform.
class tcFirstPaintWatch : public QObject
{
public:
    tcFirstPaintWatch(QWidget* splash, bool quit) : m_splash(splash), m_quit(quit) {}
    QWidget* splash() const { return m_splash; }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            object->removeEventFilter(this);
            // After this paint is on screen, not before it.
            QTimer::singleShot(0, this, [this] { done(); });
        }
        return false;
    }

private:
    void done()
    {
        if (m_splash)
            m_splash->close();
        delete m_splash;
        if (m_quit) {
            std::printf("painted\n");
            std::fflush(stdout);
            QCoreApplication::quit();
        }
    }

    QPointer<QWidget> m_splash;
    bool m_quit;
};
} // namespace

#include <cstdio>

int run_console(int argc, char** argv, const std::function<void(QApplication&)>& before_start)
{
    QApplication app(argc, argv);
    // The desktop entry's id: the desktop shows the entry's name and icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.melkar.Sondrel"));
    catch_quit_signals();
    if (before_start)
        before_start(app);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Resources/melkar_vee.png")));

    // A data folder is one folder of "Melkar": a path would put device files and favorites elsewhere.
    const QString refused = data_name_refusal(data_folder_name(QApplication::arguments()));
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refused));
        tcDialogPrompt().critical(QStringLiteral("Sondrel"), refused);
        return 2;
    }

    auto* splash = new tcSplash(QPixmap(QStringLiteral(":/Resources/splash.bmp")));
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    auto* main_widget = new KX9Widget;
    g_main_widget = main_widget;
    main_widget->initialise(QApplication::arguments());

    tcFirstPaintWatch watch(splash,
                            QApplication::arguments().contains(QStringLiteral("--quit-after-first-paint")));
    main_widget->installEventFilter(&watch);
    main_widget->show();

    close_on_quit_signals(&app);
    int result = QApplication::exec();
    delete watch.splash(); // a main window that never painted leaves it
    g_main_widget = nullptr;
    delete main_widget;
    return result;
}
