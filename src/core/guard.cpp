#include "core/guard.h"

#include "core/services.h"

#include <QString>
#include <exception>

void runGuarded(const std::function<void()>& handler)
{
    QString text;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown exception");
    }
    if (!Services::get().reportException(text))
        Services::get().endProgram();
}
