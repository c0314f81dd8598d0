/*
 * A K21640 help dialog with only a title bar and close button, filled by its form.
 */
#include "gain/unit_help_K21640.h"

TForm_help_K21640* Form_help_K21640 = nullptr;

TForm_help_K21640::TForm_help_K21640(QWidget* parent)
    : THelpWindow(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi(this);
}
