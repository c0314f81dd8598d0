#include "application.h"

#include "core/guard.h"

TarvikApplication::TarvikApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("TARVIK-DEVICES"));
    setApplicationDisplayName(QStringLiteral("TARVIK-DEVICES"));
}

bool TarvikApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    runGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}
