/*
 * Shows an escaped exception's text and ends the program when reportException returns false.
 */
#include "core/guard.h"

#include "core/services.h"

#include <QString>

void reportEscapedException(const char* what)
{
    const QString text = what ? QString::fromUtf8(what) : QStringLiteral("Unknown exception");
    if (!Services::get().reportException(text))
        Services::get().endProgram();
}
