/*
 * The base of the model windows. The constructor finds the window's frame row and builds the Esc
 * and Ctrl+Shift+F12 actions from it. Every close goes through closeEvent, which is put off while
 * runHoldingClose runs and then brings the start window forward when the row asks for it. Both
 * upgrade dialogs live in two file-level pointers that every model window shares. Helpers place
 * modal windows over the start window or at this window's corner and show them through the
 * services.
 */
#include "core/modelwindow.h"

#include "core/exchange.h"
#include "core/guard.h"
#include "core/services.h"
#include "core/startwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QScopeGuard>
#include <QPushButton>

namespace {
// Null until setUpgradeWindows is called; the open calls do nothing while their pointer is null.
// Nothing here deletes these dialogs.
QDialog* g_firmwareUpgrade = nullptr;
QDialog* g_dspUpgrade = nullptr;
} // namespace

TModelWindow::TModelWindow(const char* frameRowName, QWidget* parent)
    : QDialog(parent), m_frame(frameRow(QLatin1String(frameRowName)))
{
    // The name must match a row of frameTable. Q_ASSERT checks this only in debug builds, and
    // later members use m_frame without a check.
    Q_ASSERT(m_frame);
    m_document = QString::fromUtf8(m_frame->document);
    // VLM3418 and K20586 have no action list at all; every other window has both actions,
    // even where one of them has nothing bound.
    const bool hasActions = !(m_frame->esc == EscKey::Nothing && m_frame->toggle == Toggle::Nothing);
    if (hasActions) {
        m_exitForm = new QAction(QStringLiteral("exitForm"), this);
        m_exitForm->setObjectName(QStringLiteral("exitForm"));
        m_exitForm->setShortcut(QKeySequence(Qt::Key_Escape));
        m_exitForm->setShortcutContext(Qt::WindowShortcut);
        addAction(m_exitForm);
        // With EscKey::Nothing the action still exists but runs nothing, so Esc has no effect in
        // that window.
        if (m_frame->esc == EscKey::Closes)
            connect(m_exitForm, &QAction::triggered, this, guard([this] { exitFormExecute(); }));

        m_toggleVisibility = new QAction(QStringLiteral("toggle_visibility"), this);
        m_toggleVisibility->setObjectName(QStringLiteral("toggle_visibility"));
        m_toggleVisibility->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
        m_toggleVisibility->setShortcutContext(Qt::WindowShortcut);
        addAction(m_toggleVisibility);
        if (m_frame->toggle != Toggle::Nothing)
            connect(m_toggleVisibility, &QAction::triggered, this, guard([this] { toggle_visibilityExecute(); }));
    }
}

void TModelWindow::finishSetup()
{
    // Only buttons that already exist are found, so this must run after every button is created;
    // otherwise Enter could press a default button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void TModelWindow::runCreate(const std::function<void()>& formCreate)
{
    runGuarded(formCreate);
}

void TModelWindow::exitFormExecute()
{
    close();
}

void TModelWindow::setToggleHeights(int shownHeight, int hiddenHeight)
{
    m_shownHeight = shownHeight;
    m_hiddenHeight = hiddenHeight;
}

void TModelWindow::toggle_visibilityExecute()
{
    if (!m_debugMemo)
        return;
    // The memo's own visibility relative to the window decides the direction, so the toggle also
    // works while the window is hidden.
    const bool show = !m_debugMemo->isVisibleTo(this);
    switch (m_frame->toggle) {
    case Toggle::MemoAndHeight:
        resize(width(), show ? m_shownHeight : m_hiddenHeight);
        break;
    case Toggle::MemoHeightPosition: {
        // For example a height of 400 with the memo shown becomes 600, and the memo moves to y
        // 392; hiding it again returns the height to 400.
        const int h = show ? height() + 200 : height() - 200;
        resize(width(), h);
        m_debugMemo->move(m_debugMemo->x(), h - 208);
        break;
    }
    default:
        break;
    }
    m_debugMemo->setVisible(show);
}

void TModelWindow::openHelpAtCorner(QDialog* help)
{
    help->move(x(), y());
    Services::get().showModal(help);
}

void TModelWindow::openCentredOverStart(QDialog* window)
{
    // Without a start window the dialog keeps its position. Each move keeps the coordinate that
    // the other move set.
    if (StartWindowLink* start = startWindowLink()) {
        window->move(window->x(), start->centerTop(window->height()));
        window->move(start->centerLeft(window->width()), window->y());
    }
    Services::get().showModal(window);
}

void TModelWindow::setUpgradeWindows(QDialog* firmware, QDialog* dsp)
{
    g_firmwareUpgrade = firmware;
    g_dspUpgrade = dsp;
}

void TModelWindow::openUpgradeFirmware()
{
    if (g_firmwareUpgrade)
        openCentredOverStart(g_firmwareUpgrade);
}

void TModelWindow::openUpgradeDsp()
{
    if (g_dspUpgrade)
        openCentredOverStart(g_dspUpgrade);
}

void TModelWindow::openDocumentation()
{
    Services::get().openUrl(QUrl(documentationLink(m_document)));
}

void TModelWindow::enableByPortList(std::initializer_list<QWidget*> buttons)
{
    // No entries, or no start window, disables every given button; null entries are skipped.
    const bool enable = portListCount() > 0;
    for (QWidget* b : buttons)
        if (b)
            b->setEnabled(enable);
}

void TModelWindow::FormClose()
{
    if (m_frame->closeShowsStart)
        showStartWindow();
}

void TModelWindow::runHoldingClose(const std::function<void()>& run)
{
    // Calls may nest: only the outermost exit performs a close requested in the meantime. The
    // scope guard also runs when run throws, so the count cannot stay raised.
    ++m_closeHeld;
    const auto runEnd = qScopeGuard([this] {
        if (--m_closeHeld == 0 && m_closeWhenDone) {
            m_closeWhenDone = false;
            close();
        }
    });
    run();
}

void TModelWindow::closeEvent(QCloseEvent* e)
{
    // A close during a held run is refused and remembered; runHoldingClose calls close() again
    // once the count reaches zero.
    if (m_closeHeld > 0) {
        m_closeWhenDone = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
    // FormClose runs only for an accepted close. It is guarded because closeEvent is called from
    // the event loop.
    if (e->isAccepted())
        runGuarded([this] { FormClose(); });
}

void TModelWindow::keyPressEvent(QKeyEvent* e)
{
    // QDialog would hide the window on Esc without a close event; Esc is the exitForm
    // action's business (or nobody's).
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

THelpWindow::THelpWindow(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void THelpWindow::setWhiteBackground()
{
    // Without auto-fill the palette's Window colour would not be painted behind the children.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}

void THelpWindow::keyPressEvent(QKeyEvent* e)
{
    // Help windows ignore Esc as well, so it neither hides nor closes them.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void showStartWindow()
{
    // Does nothing while no start window exists.
    if (StartWindowLink* start = startWindowLink())
        start->bringToFront();
}
