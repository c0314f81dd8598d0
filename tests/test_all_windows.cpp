// Every window as the technician first sees it: captions not cut, nothing placed outside
// the window (but the debug memos that lie below on purpose), the expected window title
// and size, and no two children sharing a name. Each check lists its failures for every
// window at once, so one run shows them all.
#include "captionfit.h"
#include "windowsfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {

struct Expected {
    const char* className;
    QString title;  // empty: no fixed title at creation
    int width;      // 0: no fixed size
    int height;
    QStringList beyond;  // children placed beyond the initial edges on purpose
};

// Written by hand from the window descriptions; the start window's title carries the
// build date and is checked by its form.
const QList<Expected>& expectations()
{
    static const QList<Expected> list = {
        {"TForm_startup", QString(), 482, 537, {}},
        {"TForm_K23817", QStringLiteral("KVF ZORVI SERVICE PROGRAM, TARVIK UNITS 06.05.2019"), 1288, 741, {}},
        {"TForm_help_K23817", QStringLiteral("HELP ZORVI CONFIG"), 644, 273, {}},
        {"TForm_help_DSP", QStringLiteral("HELP DSP UPGRADE"), 671, 307, {}},
        {"TForm_K23804", QStringLiteral("KVF BRQ-PELTA CONFIG PROGRAM"), 1158, 1013, {}},
        {"TForm_Help_ATMega", QStringLiteral("HELP ZORVI"), 671, 307, {}},
        {"TForm_upgrade_ATMega", QStringLiteral("FIRMWARE UPGRADE"), 370, 470, {}},
        {"TForm_upgrade_DSP", QStringLiteral("AUDIO DSP SOFTWARE UPGRADE"), 1338, 375, {}},
        {"TForm_K22713", QString(), 0, 426, {}},
        {"TForm_help_K22713_V2", QString(), 0, 0, {}},
        {"TForm_help_K23804", QStringLiteral("K23804 help"), 644, 273, {}},
        {"TForm_R4451", QStringLiteral("R4451 GPIO TO SERIAL CONVERTER"), 0, 0, {}},
        {"TForm_R5038", QStringLiteral("R5038 - WCLK - GENERATOR / DISTRIBUTOR"), 1074, 356, {}},
        {"TForm_R8517", QStringLiteral("R8517 - MIDI GPI/O Interface"), 1100, 555, {}},
        {"TForm_help_R8517", QString(), 0, 0, {}},
        {"TForm_K20586", QStringLiteral("K20586"), 609, 367, {QStringLiteral("btn_open_docu"), QStringLiteral("memoErrorMsgs")}},
        {"TForm_K21640", QStringLiteral("K21640 orvanith"), 1292, 749, {QStringLiteral("memo_debug")}},
        {"TForm_help_K21640", QStringLiteral("HELP K21640"), 613, 279, {}},
        {"TForm_R8049", QStringLiteral("R8049 INTERCOM CONFIG"), 1383, 866, {}},
        {"TForm_Help_R8049", QStringLiteral("CONFIGURATION R8049 TARVIK UNITS"), 634, 277, {}},
        {"TForm_R6115", QStringLiteral("R6115 MONITORING CONFIG"), 1531, 847, {}},
        {"TForm_R8096", QStringLiteral("R8096 CARD-PLAYER"), 1076, 640, {}},
        {"TForm_help_R8096", QStringLiteral("R8096 - SD Card Player help"), 627, 336, {}},
        {"TForm_basic_config", QStringLiteral("config - "), 399, 352, {}},
        {"TForm_help_R6115", QStringLiteral("R6115 TARVIK"), 614, 279, {}},
        {"TForm_R6127", QStringLiteral("R6127 MONITORING CONFIG"), 1312, 711, {}},
        {"TForm_help_R6127", QStringLiteral("R6127 TARVIK"), 480, 290, {}},
        {"TForm_VLM3418", QStringLiteral("VLM3418"), 1017, 276, {QStringLiteral("memo_debug")}},
        {"TForm_help_VLM3418", QStringLiteral("VLM3418 help"), 703, 301, {}},
        {"TForm_R6164", QStringLiteral("R6164_REVC_OSTRA"), 1500, 800, {}},
        {"TForm_help_R6164", QStringLiteral("R6164 TARVIK"), 803, 306, {}},
        {"TForm1", QString(), 0, 0, {}},
    };
    return list;
}

QString className(const QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className());
}

bool ownName(const QObject* o)
{
    return !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
}

// The named children a technician sees when the window first shows.
QList<QWidget*> shownChildren(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* c : window->findChildren<QWidget*>())
        if (ownName(c) && !c->isWindow() && c->isVisibleTo(window))
            out << c;
    return out;
}

// Where a child sits in its window (a scroll area shows its content unscrolled at first).
QRect placeInWindow(const QWidget* c, const QWidget* window)
{
    return QRect(c->mapTo(window, QPoint(0, 0)), c->size());
}

// Layouts and scroll areas place their children when the window first shows; look at
// each window as it is shown, and put it away again without running its close handling.
void showAsTechnicianSeesIt(QWidget* w)
{
    w->show();
    QCoreApplication::processEvents();
}

} // namespace

class TestAllWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { fx = std::make_unique<WindowsFixture>(); }
    void cleanup() { fx.reset(); }

    void everyWindowIsChecked();
    void titles();
    void sizes();
    void captionsNotCut();
    void childrenInsideWindow();
    void uniqueNames();

private:
    QList<QPair<QWidget*, Expected>> windows() const;
    static void report(const QStringList& failures);
    std::unique_ptr<WindowsFixture> fx;
};

QList<QPair<QWidget*, Expected>> TestAllWindows::windows() const
{
    QHash<QString, QWidget*> byClass;
    for (QWidget* w : QApplication::topLevelWidgets())
        byClass.insert(className(w), w);
    QList<QPair<QWidget*, Expected>> out;
    for (const Expected& e : expectations())
        if (QWidget* w = byClass.value(QString::fromLatin1(e.className)))
            out << qMakePair(w, e);
    return out;
}

void TestAllWindows::report(const QStringList& failures)
{
    if (!failures.isEmpty())
        QFAIL(qPrintable(QLatin1Char('\n') + failures.join(QLatin1Char('\n'))));
}

void TestAllWindows::everyWindowIsChecked()
{
    QCOMPARE(expectations().size(), 32);
    QStringList missing;
    for (const Expected& e : expectations()) {
        bool found = false;
        for (const auto& p : windows())
            found = found || className(p.first) == QLatin1String(e.className);
        if (!found)
            missing << QString::fromLatin1(e.className);
    }
    QCOMPARE(missing, QStringList());
}

void TestAllWindows::titles()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        if (className(w) == QLatin1String("TForm_startup")) {
            static const QRegularExpression form(QStringLiteral("^TARVIK - \\d\\d\\.\\d\\d\\.\\d{4}$"));
            if (!form.match(w->windowTitle()).hasMatch())
                failures << QStringLiteral("TForm_startup: title \"%1\"").arg(w->windowTitle());
            continue;
        }
        if (e.title.isEmpty()) {
            if (w->windowTitle().trimmed().isEmpty())
                failures << className(w) + QStringLiteral(": empty title");
        } else if (w->windowTitle() != e.title) {
            failures << QStringLiteral("%1: title \"%2\", expected \"%3\"").arg(className(w), w->windowTitle(), e.title);
        }
    }
    report(failures);
}

void TestAllWindows::sizes()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        showAsTechnicianSeesIt(w);
        w->hide();
        if (e.width && w->width() != e.width)
            failures << QStringLiteral("%1: width %2, expected %3").arg(className(w)).arg(w->width()).arg(e.width);
        if (e.height && w->height() != e.height)
            failures << QStringLiteral("%1: height %2, expected %3").arg(className(w)).arg(w->height()).arg(e.height);
    }
    report(failures);
}

void TestAllWindows::captionsNotCut()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        showAsTechnicianSeesIt(w);
        QStringList cut = cutCaptions(w);
        // A check box or radio button also needs room for its indicator.
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if ((qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) && b->isVisibleTo(w)
                && b->sizeHint().width() > b->width() && !cut.contains(b->objectName()))
                cut << b->objectName();
        w->hide();
        if (!cut.isEmpty())
            failures << className(w) + QStringLiteral(": ") + cut.join(QStringLiteral(", "));
    }
    report(failures);
}

void TestAllWindows::childrenInsideWindow()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        showAsTechnicianSeesIt(w);
        const QRect client = w->rect();
        QStringList outside;
        for (QWidget* c : shownChildren(w)) {
            if (e.beyond.contains(c->objectName()))
                continue;
            const QRect r = placeInWindow(c, w);
            // A parent other than the window cuts off what sticks out of it just the same.
            const QWidget* p = c->parentWidget();
            const bool clipped = p != w && ownName(p) && !p->rect().contains(c->geometry());
            if (clipped)
                outside << QStringLiteral("%1 (%2,%3 %4x%5 in %6)").arg(c->objectName()).arg(c->x()).arg(c->y()).arg(c->width()).arg(c->height()).arg(p->objectName());
            else if (!client.contains(r))
                outside << QStringLiteral("%1 (%2,%3 %4x%5)").arg(c->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        if (!outside.isEmpty())
            failures << QStringLiteral("%1 (%2x%3): %4").arg(className(w)).arg(client.width()).arg(client.height()).arg(outside.join(QStringLiteral(", ")));
        w->hide();
    }
    report(failures);
}

void TestAllWindows::uniqueNames()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        QSet<QString> seen;
        QSet<QString> twice;
        for (const QObject* o : w->findChildren<QObject*>())
            if (ownName(o)) {
                if (seen.contains(o->objectName()))
                    twice << o->objectName();
                seen << o->objectName();
            }
        if (!twice.isEmpty()) {
            QStringList names(twice.begin(), twice.end());
            names.sort();
            failures << className(w) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
    }
    report(failures);
}

QTEST_MAIN(TestAllWindows)
#include "test_all_windows.moc"
