/*
 * Creates every window once, in a fixed order, and records each one's class name so that the order
 * can be checked afterwards. The start window comes first, then the optional callback, then the
 * rest. The two upgrade windows are registered with `TModelWindow` once both exist. Destruction
 * first clears that registration, then deletes the windows in exactly the reverse order and sets
 * each global pointer to null.
 */
#include "windowset.h"

#include <QWidget>

#include "unit_startup.h"
#include "gain/unit_K23817.h"
#include "gain/unit_help_K23817.h"
#include "upgrade/unit_help_DSP.h"
#include "gain/unit_K23804.h"
#include "upgrade/unit_help_atmega.h"
#include "upgrade/unit_upgrade_atmega.h"
#include "upgrade/unit_upgrade_DSP.h"
#include "limits/unit_k22713.h"
#include "limits/unit_help_K22713_V2.h"
#include "gain/unit_help_K23804.h"
#include "midi/unit_R4451.h"
#include "limits/unit_r5038.h"
#include "midi/unit_R8517.h"
#include "midi/unit_help_R8517.h"
#include "midi/unit_K20586.h"
#include "gain/unit_K21640.h"
#include "gain/unit_help_K21640.h"
#include "gain/unit_R8049.h"
#include "gain/unit_help_R8049.h"
#include "gain/unit_R6115.h"
#include "limits/unit_r8096.h"
#include "limits/unit_help_R8096.h"
#include "unit_basic_config.h"
#include "gain/unit_help_r6115.h"
#include "gain/unit_R6127.h"
#include "gain/unit_help_r6127.h"
#include "limits/unit_vlm3418.h"
#include "limits/unit_help_VLM3418.h"
#include "gain/unit_r6164.h"
#include "gain/unit_help_r6164.h"
#include "gain/unit1.h"

namespace {
// Cleared at the start of each `createAllWindows`, so it holds only the names from the last run.
QStringList g_order;
void created(QWidget* w)
{
    // `className()` is the most derived `Q_OBJECT` class, for example "TForm_startup", not the
    // static type of `w`.
    g_order << QString::fromLatin1(w->metaObject()->className());
}
} // namespace

QStringList windowCreationOrder()
{
    // Returned by value, so a later `createAllWindows` does not change a list already returned.
    return g_order;
}

void createAllWindows(const std::function<void()>& afterStartWindow)
{
    g_order.clear();
    // The result is not assigned here, so `created` reads `Form_startup` after the constructor has
    // set it.
    new TForm_startup();  // becomes Form_startup before its FormCreate runs
    created(Form_startup);
    // An empty `std::function` is skipped, so the other windows follow straight away.
    if (afterStartWindow)
        afterStartWindow();
    // Each global is assigned before `created` is called, because `created` takes the window
    // through that pointer.
    Form_K23817 = new TForm_K23817();
    created(Form_K23817);
    Form_help_K23817 = new TForm_help_K23817();
    created(Form_help_K23817);
    Form_help_DSP = new TForm_help_DSP();
    created(Form_help_DSP);
    Form_K23804 = new TForm_K23804();
    created(Form_K23804);
    // `Form_Help_ATMega` already exists when the upgrade window is built; that window opens it
    // from `btn_helpClick`.
    Form_Help_ATMega = new TForm_Help_ATMega();
    created(Form_Help_ATMega);
    Form_upgrade_ATMega = new TForm_upgrade_ATMega();
    created(Form_upgrade_ATMega);
    Form_upgrade_DSP = new TForm_upgrade_DSP();
    created(Form_upgrade_DSP);
    // Registered only here, once both upgrade windows exist; the other windows are created after
    // this.
    TModelWindow::setUpgradeWindows(Form_upgrade_ATMega, Form_upgrade_DSP);
    Form_K22713 = new TForm_K22713();
    created(Form_K22713);
    Form_help_K22713_V2 = new TForm_help_K22713_V2();
    created(Form_help_K22713_V2);
    Form_help_K23804 = new TForm_help_K23804();
    created(Form_help_K23804);
    Form_R4451 = new TForm_R4451();
    created(Form_R4451);
    Form_R5038 = new TForm_R5038();
    created(Form_R5038);
    Form_R8517 = new TForm_R8517();
    created(Form_R8517);
    Form_help_R8517 = new TForm_help_R8517();
    created(Form_help_R8517);
    Form_K20586 = new TForm_K20586();
    created(Form_K20586);
    Form_K21640 = new TForm_K21640();
    created(Form_K21640);
    Form_help_K21640 = new TForm_help_K21640();
    created(Form_help_K21640);
    Form_R8049 = new TForm_R8049();
    created(Form_R8049);
    Form_Help_R8049 = new TForm_Help_R8049();
    created(Form_Help_R8049);
    Form_R6115 = new TForm_R6115();
    created(Form_R6115);
    Form_R8096 = new TForm_R8096();
    created(Form_R8096);
    Form_help_R8096 = new TForm_help_R8096();
    created(Form_help_R8096);
    // The position of `Form_basic_config` between the R8096 and R6115 help windows is part of the
    // recorded order; moving it changes `windowCreationOrder()`.
    Form_basic_config = new TForm_basic_config();
    created(Form_basic_config);
    Form_help_R6115 = new TForm_help_R6115();
    created(Form_help_R6115);
    Form_R6127 = new TForm_R6127();
    created(Form_R6127);
    Form_help_R6127 = new TForm_help_R6127();
    created(Form_help_R6127);
    Form_VLM3418 = new TForm_VLM3418();
    created(Form_VLM3418);
    Form_help_VLM3418 = new TForm_help_VLM3418();
    created(Form_help_VLM3418);
    Form_R6164 = new TForm_R6164();
    created(Form_R6164);
    Form_help_R6164 = new TForm_help_R6164();
    created(Form_help_R6164);
    // `Form1` is created last, so it is the first one deleted.
    Form1 = new TForm1();
    created(Form1);
}

void destroyAllWindows()
{
    // Cleared before any deletion, so `TModelWindow` never holds a pointer to an upgrade window
    // that is already deleted.
    TModelWindow::setUpgradeWindows(nullptr, nullptr);
    delete Form1;
    // Each global is nulled after its delete; a second call then deletes only null pointers, which
    // does nothing.
    Form1 = nullptr;
    delete Form_help_R6164;
    Form_help_R6164 = nullptr;
    delete Form_R6164;
    Form_R6164 = nullptr;
    delete Form_help_VLM3418;
    Form_help_VLM3418 = nullptr;
    delete Form_VLM3418;
    Form_VLM3418 = nullptr;
    delete Form_help_R6127;
    Form_help_R6127 = nullptr;
    delete Form_R6127;
    Form_R6127 = nullptr;
    delete Form_help_R6115;
    Form_help_R6115 = nullptr;
    delete Form_basic_config;
    Form_basic_config = nullptr;
    delete Form_help_R8096;
    Form_help_R8096 = nullptr;
    delete Form_R8096;
    Form_R8096 = nullptr;
    delete Form_R6115;
    Form_R6115 = nullptr;
    delete Form_Help_R8049;
    Form_Help_R8049 = nullptr;
    delete Form_R8049;
    Form_R8049 = nullptr;
    delete Form_help_K21640;
    Form_help_K21640 = nullptr;
    delete Form_K21640;
    Form_K21640 = nullptr;
    delete Form_K20586;
    Form_K20586 = nullptr;
    delete Form_help_R8517;
    Form_help_R8517 = nullptr;
    delete Form_R8517;
    Form_R8517 = nullptr;
    delete Form_R5038;
    Form_R5038 = nullptr;
    delete Form_R4451;
    Form_R4451 = nullptr;
    delete Form_help_K23804;
    Form_help_K23804 = nullptr;
    delete Form_help_K22713_V2;
    Form_help_K22713_V2 = nullptr;
    delete Form_K22713;
    Form_K22713 = nullptr;
    delete Form_upgrade_DSP;
    Form_upgrade_DSP = nullptr;
    delete Form_upgrade_ATMega;
    Form_upgrade_ATMega = nullptr;
    delete Form_Help_ATMega;
    Form_Help_ATMega = nullptr;
    delete Form_K23804;
    Form_K23804 = nullptr;
    delete Form_help_DSP;
    Form_help_DSP = nullptr;
    delete Form_help_K23817;
    Form_help_K23817 = nullptr;
    delete Form_K23817;
    Form_K23817 = nullptr;
    // The start window goes last, mirroring its creation first.
    delete Form_startup;
    Form_startup = nullptr;
}
