/*
 * A K23804 help dialog with only a title bar and close button, filled by its form.
 */
#include "gain/unit_help_K23804.h"

TForm_help_K23804* Form_help_K23804 = nullptr;

TForm_help_K23804::TForm_help_K23804(QWidget* parent)
    : THelpWindow(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi(this);
}
