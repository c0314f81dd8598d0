// Every window as the technician first sees it: captions not cut, nothing placed outside
// the window (but the debug memos that lie below on purpose), the expected window title
// and size, and no two children sharing a name. Each check lists its failures for every
// window at once, so one run shows them all.
#include "captionfit.h"
#include "gain/unit_K21640.h"
#include "gain/unit_K23804.h"
#include "gain/unit_K23817.h"
#include "gain/unit_R6115.h"
#include "gain/unit_R6127.h"
#include "gain/unit_R8049.h"
#include "gain/unit_r6164.h"
#include "limits/unit_help_K22713_V2.h"
#include "limits/unit_k22713.h"
#include "midi/unit_R8517.h"
#include "core/updown.h"
#include "windowsfixture.h"

#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QtTest>
#include <cmath>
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
    void labelsClearOfControls();
    void editsReadable();
    void noScrollBarsAtCreationSize();
    void longestValuesFit();
    void midiLinesFitInEveryNotation_data();
    void midiLinesFitInEveryNotation();
    void uniqueNames();
    void supervisionSetUps_data();
    void supervisionSetUps();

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

// The captions cut in a shown window, each named once.
QStringList cutInShownWindow(QWidget* w)
{
    showAsTechnicianSeesIt(w);
    QStringList cut = cutCaptions(w);
    // A check box or radio button also needs room for its indicator.
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const bool radio = qobject_cast<const QRadioButton*>(b);
        if ((!radio && !qobject_cast<const QCheckBox*>(b)) || !b->isVisibleTo(w) || cut.contains(b->objectName()))
            continue;
        const QStyle* st = b->style();
        const int indicator = radio ? st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b)
                                        + st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b)
                                    : st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b)
                                        + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        if (indicator + captionWidth(b, b->text()) > b->width())
            cut << b->objectName();
    }
    w->hide();
    return cut;
}

// The shown children that stick out of the shown window or out of their parent.
QStringList outsideInShownWindow(QWidget* w, const QStringList& beyond)
{
    showAsTechnicianSeesIt(w);
    const QRect client = w->rect();
    QStringList outside;
    for (QWidget* c : shownChildren(w)) {
            if (beyond.contains(c->objectName()))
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
    w->hide();
    return outside;
}

// The part of a label that its text covers, in its parent's coordinates.
QRect textArea(const QLabel* l)
{
    const QRect box = l->contentsRect();
    const int w = qMin(captionWidth(l, l->text()), box.width());
    int left = box.left();
    if (l->alignment() & Qt::AlignRight)
        left = box.right() + 1 - w;
    else if (l->alignment() & Qt::AlignHCenter)
        left = box.left() + (box.width() - w) / 2;
    return QRect(l->mapToParent(QPoint(left, box.top())), QSize(w, box.height()));
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
        || qobject_cast<const UpDown*>(w);
}

// Labels whose text runs into a control or another text beside them: "label/control" pairs.
QStringList labelsOverControls(QWidget* w)
{
    showAsTechnicianSeesIt(w);
    QStringList hits;
    for (QWidget* c : shownChildren(w)) {
        const auto* l = qobject_cast<const QLabel*>(c);
        if (!l || l->text().isEmpty())
            continue;
        const QRect text = textArea(l);
        for (QObject* o : l->parentWidget()->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == l || !ownName(s) || !s->isVisibleTo(w))
                continue;
            const auto* other = qobject_cast<const QLabel*>(s);
            // Two texts that run into each other count once.
            const bool twoTexts = other && !other->text().isEmpty() && l->objectName() < other->objectName()
                && textArea(other).intersects(text);
            if (twoTexts || (isControl(s) && s->geometry().intersects(text)))
                hits << l->objectName() + QLatin1Char('/') + s->objectName();
        }
    }
    w->hide();
    return hits;
}

// Contrast of two colours as the web accessibility guidelines measure it (1 to 21).
double contrast(const QColor& a, const QColor& b)
{
    auto lum = [](const QColor& c) {
        auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Edits whose values the technician cannot read well: their text hardly stands out from
// their ground, disabled or not (disabled edits here still carry the values to read).
QStringList faintEdits(QWidget* w)
{
    showAsTechnicianSeesIt(w);
    QStringList faint;
    for (QWidget* c : shownChildren(w)) {
        const auto* e = qobject_cast<const QLineEdit*>(c);
        if (!e || e->text().isEmpty())
            continue;
        const QPalette::ColorGroup g = e->isEnabled() ? QPalette::Active : QPalette::Disabled;
        if (contrast(e->palette().color(g, QPalette::Text), e->palette().color(g, QPalette::Base)) < 4.5)
            faint << e->objectName();
    }
    w->hide();
    return faint;
}

void TestAllWindows::captionsNotCut()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        const QStringList cut = cutInShownWindow(w);
        if (!cut.isEmpty())
            failures << className(w) + QStringLiteral(": ") + cut.join(QStringLiteral(", "));
    }
    report(failures);
}

void TestAllWindows::childrenInsideWindow()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        const QStringList outside = outsideInShownWindow(w, e.beyond);
        if (!outside.isEmpty())
            failures << QStringLiteral("%1 (%2x%3): %4").arg(className(w)).arg(w->width()).arg(w->height()).arg(outside.join(QStringLiteral(", ")));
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

void TestAllWindows::labelsClearOfControls()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        // Shown only after a model's set-up, which hides what would overlap (below).
        if (className(w) == QLatin1String("TForm_K22713"))
            continue;
        const QStringList hits = labelsOverControls(w);
        if (!hits.isEmpty())
            failures << className(w) + QStringLiteral(": ") + hits.join(QStringLiteral(", "));
    }
    report(failures);
}

void TestAllWindows::editsReadable()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        const QStringList faint = faintEdits(w);
        if (!faint.isEmpty())
            failures << className(w) + QStringLiteral(": ") + faint.join(QStringLiteral(", "));
    }
    report(failures);
}

// Windows that scroll their content when made smaller show all of it, without scroll
// bars, at the size they are created with.
void TestAllWindows::noScrollBarsAtCreationSize()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        showAsTechnicianSeesIt(w);
        for (const QScrollArea* a : w->findChildren<QScrollArea*>())
            if (a->isVisibleTo(w) && (a->horizontalScrollBar()->isVisibleTo(w) || a->verticalScrollBar()->isVisibleTo(w)))
                failures << className(w) + QStringLiteral(": ") + a->objectName();
        w->hide();
    }
    report(failures);
}

// After a read or a load every value label may hold its list's longest entry.
void TestAllWindows::longestValuesFit()
{
    QStringList failures;
    for (const auto& [w, e] : windows()) {
        const auto lists = w->findChildren<QListWidget*>();
        if (lists.isEmpty())
            continue;
        for (QListWidget* l : lists) {
            int longest = -1;
            for (int i = 0; i < l->count(); ++i)
                if (longest < 0 || l->item(i)->text().size() > l->item(longest)->text().size())
                    longest = i;
            if (longest >= 0)
                l->setCurrentRow(longest);
        }
        if (auto* g = qobject_cast<TForm_K23817*>(w))
            g->updateGainLabels();
        if (auto* g = qobject_cast<TForm_K23804*>(w))
            g->updateGainLabels();
        if (auto* g = qobject_cast<TForm_K21640*>(w))
            g->updateGainLabels();
        if (auto* g = qobject_cast<TForm_R8049*>(w))
            g->updateGainLabels();
        if (auto* g = qobject_cast<TForm_R6115*>(w))
            g->updateGainLabels();
        if (auto* g = qobject_cast<TForm_R6127*>(w))
            g->updateGainLabels();
        if (auto* g = qobject_cast<TForm_R6164*>(w))
            g->updateGainLabels();
        const QStringList bad = cutInShownWindow(w) + labelsOverControls(w);
        if (!bad.isEmpty())
            failures << className(w) + QStringLiteral(": ") + bad.join(QStringLiteral(", "));
    }
    report(failures);
}

// The MIDI window rewrites its 64 lines, widening its groups and itself for binary.
void TestAllWindows::midiLinesFitInEveryNotation_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::newRow("binary") << 0 << 1436;
    QTest::newRow("decimal") << 1 << 1100;
    QTest::newRow("hexadecimal") << 2 << 1100;
}

void TestAllWindows::midiLinesFitInEveryNotation()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    Form_R8517->rg_DisplayMode->setItemIndex(mode);
    QCOMPARE(Form_R8517->width(), width);
    QCOMPARE(cutInShownWindow(Form_R8517), QStringList());
    QCOMPARE(outsideInShownWindow(Form_R8517, {}), QStringList());
    QCOMPARE(labelsOverControls(Form_R8517), QStringList());
}

// The supervision window is only ever shown after the set-up for the identified model,
// which retitles it and its help window, widens it and shows and hides its groups.
void TestAllWindows::supervisionSetUps_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("code");
    QTest::newRow("VLM3382") << 0 << QStringLiteral("VLM3382");
    QTest::newRow("VLM3361") << 1 << QStringLiteral("VLM3361");
    QTest::newRow("VLM3374") << 2 << QStringLiteral("VLM3374");
}

void TestAllWindows::supervisionSetUps()
{
    QFETCH(int, variant);
    QFETCH(QString, code);
    void (TForm_K22713::*setUps[])() = {&TForm_K22713::setupVLM3382, &TForm_K22713::setupVLM3361,
                                        &TForm_K22713::setupVLM3374};
    (Form_K22713->*setUps[variant])();
    Form_K22713->updateLimitEdits();

    QCOMPARE(Form_K22713->windowTitle(), code);
    QCOMPARE(Form_help_K22713_V2->windowTitle(), code + QStringLiteral(" help"));
    QCOMPARE(Form_K22713->width(), 1329);
    QCOMPARE(Form_K22713->height(), 426);
    QCOMPARE(cutInShownWindow(Form_K22713), QStringList());
    QCOMPARE(outsideInShownWindow(Form_K22713, {}), QStringList());
    QCOMPARE(labelsOverControls(Form_K22713), QStringList());
    QCOMPARE(faintEdits(Form_K22713), QStringList());
    QCOMPARE(cutInShownWindow(Form_help_K22713_V2), QStringList());
    QCOMPARE(outsideInShownWindow(Form_help_K22713_V2, {}), QStringList());
}

QTEST_MAIN(TestAllWindows)
#include "test_all_windows.moc"
