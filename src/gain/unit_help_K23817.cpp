/*
 * A K23817 help dialog with only a title bar and close button, filled by its form.
 */
#include "gain/unit_help_K23817.h"

TForm_help_K23817* Form_help_K23817 = nullptr;

TForm_help_K23817::TForm_help_K23817(QWidget* parent)
    : THelpWindow(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi(this);
}
