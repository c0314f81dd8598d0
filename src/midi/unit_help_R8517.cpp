/*
 * Builds the R8517 help dialog from its form, with a title bar and close button.
 */
#include "midi/unit_help_R8517.h"

TForm_help_R8517* Form_help_R8517 = nullptr;

TForm_help_R8517::TForm_help_R8517(QWidget* parent)
    : THelpWindow(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi(this);
}
