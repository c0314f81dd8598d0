/*
 * Holds the global Form1 pointer; the constructor builds the dialog from its layout.
 */
#include "gain/unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
}
