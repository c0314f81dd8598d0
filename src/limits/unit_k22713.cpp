#include "limits/unit_k22713.h"

TForm_K22713* Form_K22713 = nullptr;

TForm_K22713::TForm_K22713(QWidget* parent) : TModelWindow("supervision", parent)
{
    setupUi(this);
    finishSetup();
}

void TForm_K22713::setupVLM3382()
{
    setWindowTitle(QStringLiteral("VLM3382"));
    setDocumentName(QStringLiteral("vlm3382.pdf"));
}

void TForm_K22713::setupVLM3361()
{
    setWindowTitle(QStringLiteral("VLM3361"));
    setDocumentName(QStringLiteral("vlm3361.pdf"));
}

void TForm_K22713::setupVLM3374()
{
    setWindowTitle(QStringLiteral("VLM3374"));
    setDocumentName(QStringLiteral("vlm3374.pdf"));
}

void TForm_K22713::updateLimitEdits() {}
