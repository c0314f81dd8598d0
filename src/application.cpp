#include "application.h"

#include "core/guard.h"

TarvikApplication::TarvikApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    identify();
}

void TarvikApplication::identify()
{
    setApplicationName(QStringLiteral("TARVIK-DEVICES"));
}

bool TarvikApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    runGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}
