#pragma once
// The frame shared by the model windows, the basic window and the upgrade windows:
// Esc and Ctrl+Shift+F12, what closing does, help and upgrade windows, the
// documentation link and exchange buttons that follow the start window's port list.
// A window names its row of the frame table and gets the row's behaviour.

#include "core/frame.h"

#include <QDialog>
#include <functional>
#include <initializer_list>

class QAction;
class QKeyEvent;
class QCloseEvent;

class TModelWindow : public QDialog {
    Q_OBJECT
public:
    explicit TModelWindow(const char* frameRowName, QWidget* parent = nullptr);

    const FrameRow& frame() const { return *m_frame; }

    // Esc where the row says "closes": exactly like the close button.
    virtual void exitFormExecute();
    // Ctrl+Shift+F12.
    virtual void toggle_visibilityExecute();

    // The memo that Ctrl+Shift+F12 shows and hides, and the heights that go with it.
    void setDebugMemo(QWidget* memo) { m_debugMemo = memo; }
    void setToggleHeights(int shownHeight, int hiddenHeight);

    // Opens `help` modally with its top-left corner on this window's.
    void openHelpAtCorner(QDialog* help);
    // Upgrade windows and their help windows open centred over the start window.
    static void openCentredOverStart(QDialog* window);
    void openUpgradeFirmware();
    void openUpgradeDsp();
    // The two upgrade windows that openUpgradeFirmware and openUpgradeDsp show (not owned;
    // nullptr while they do not exist).
    static void setUpgradeWindows(QDialog* firmware, QDialog* dsp);

    void setDocumentName(const QString& name) { m_document = name; }
    QString documentName() const { return m_document; }
    void openDocumentation();

    // Each button enabled if and only if the start window's port list has an entry.
    static void enableByPortList(std::initializer_list<QWidget*> buttons);

    QAction* exitFormAction() const { return m_exitForm; }
    QAction* toggleVisibilityAction() const { return m_toggleVisibility; }

protected:
    // The window's close event; brings the start window to the front where the row says so.
    virtual void FormClose();
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Buttons of a dialog must not react to Enter as default buttons do in Qt.
    void finishSetup();
    // Runs the window's creation handler as every handler runs: an exception ends in the
    // application's report box, not in a program that stops without a word.
    void runCreate(const std::function<void()>& formCreate);
    // Runs `run` with the window held open. Runs that let window messages through (the
    // upgrade runs) would otherwise be hidden by Esc or the close button half-way: the
    // window would give up its modality while the port is still held, the windows behind
    // it could start a second exchange, and the rest of the run would go to a window
    // nobody sees. A close asked for meanwhile is carried out once the run is over,
    // however it ends. Runs may nest.
    void runHoldingClose(const std::function<void()>& run);

private:
    const FrameRow* m_frame;
    QString m_document;
    QWidget* m_debugMemo = nullptr;
    int m_shownHeight = 0;
    int m_hiddenHeight = 0;
    QAction* m_exitForm = nullptr;
    QAction* m_toggleVisibility = nullptr;
    int m_closeHeld = 0;
    bool m_closeWhenDone = false;
};

// A help window: a fixed text, closed with its own close button; Esc does nothing.
class THelpWindow : public QDialog {
    Q_OBJECT
public:
    // Window flags are given here rather than set afterwards: changing them on a built
    // window makes Qt re-parent it and walk all its widgets again.
    explicit THelpWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The window's own area painted white (the text lies on white).
    void setWhiteBackground();
};

// Brings the start window to the front (it is visible all the time).
void showStartWindow();
