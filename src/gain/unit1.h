/*
 * Declares TForm1, a dialog built from its generated layout class.
 */
#pragma once

#include <QDialog>
#include "ui_unit1.h"

class TForm1 : public QDialog, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

extern TForm1* Form1;
