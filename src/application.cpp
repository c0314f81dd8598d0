#include "application.h"

#include "core/guard.h"
#include "core/services.h"
#include "unit_startup.h"
#include "windowset.h"

#include <QScreen>

TarvikApplication::TarvikApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    identify();
}

void TarvikApplication::identify()
{
    setApplicationName(QStringLiteral("TARVIK-DEVICES"));
}

int TarvikApplication::run()
{
    createAllWindows([] {
        // The start window shows, centred on the screen, while the other windows are
        // still being built; it takes no input before the event loop runs.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            Form_startup->move(area.center() - QPoint(Form_startup->width() / 2, Form_startup->height() / 2));
        }
        Form_startup->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const int rc = runEventLoop();
    destroyAllWindows();
    return rc;
}

bool TarvikApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    runGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}
