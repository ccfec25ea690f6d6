#include "everydialog.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include <functional>

using namespace zevtest;

// The window by keyboard alone: Tab and Shift+Tab reach every control of every dialog and leave
// every table, and Esc closes every dialog.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();
    void escClosesEveryDialog();
    void accessKeysInEveryDialog_data();
    void accessKeysInEveryDialog();
    void everyTitleFits_data() { accessKeysInEveryDialog_data(); }
    void everyTitleFits();
};

namespace {

// The control that takes the keys for widget: the box around a combo box's or spin box's field.
QWidget* controlOf(QWidget* widget) {
    if (widget == nullptr)
        return nullptr;
    if (QWidget* box = widget->parentWidget();
        qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box))
        return box;
    return widget;
}

QString describe(QWidget* widget) {
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className());
}

// What Tab should reach in dialog as it stands: every visible, enabled control that takes focus
// by Tab, the fields inside boxes counted as their box; with disabled ones too, every control.
QList<QWidget*> tabStops(QWidget* dialog, bool disabledToo = false) {
    QList<QWidget*> stops;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        QWidget* stop = controlOf(widget);
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
            (disabledToo || widget->isEnabled()) && !widget->isWindow() && !stops.contains(stop) &&
            widget->window() == dialog)
            stops << stop;
    }
    return stops;
}

// The controls of dialog one key never reaches, pressed from its first control round the whole
// chain a few times over.
QStringList unreachedBy(QWidget* dialog, Qt::KeyboardModifiers modifiers) {
    const QList<QWidget*> stops = tabStops(dialog);
    if (stops.isEmpty())
        return {QStringLiteral("no control takes the keyboard")};
    // A table with a current cell, as after a click or an arrow key in it.
    for (auto* table : dialog->findChildren<QAbstractItemView*>())
        if (table->model() && table->model()->rowCount() > 0)
            table->setCurrentIndex(table->model()->index(0, 0));
    stops.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{controlOf(QApplication::focusWidget())};
    for (int press = 0; press < 3 * stops.size() + 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        reached << controlOf(QApplication::focusWidget());
    }
    QStringList unreached;
    for (QWidget* stop : stops)
        if (!reached.contains(stop))
            unreached << describe(stop);
    return unreached;
}

bool showActive(QWidget* dialog) {
    dialog->show();
    QApplication::setActiveWindow(dialog);
    return QTest::qWaitForWindowActive(dialog);
}

// The radio dialogs and the About box of the window, and the dialogs opened on demand.
QList<QWidget*> everyDialog(zev::MainWindow& window, EveryDialog& onDemand) {
    QList<QWidget*> dialogs;
    for (QObject* form : window.forms())
        if (auto* widget = qobject_cast<QWidget*>(form);
            widget && widget != &window && widget != window.channelEditor() &&
            widget->objectName() != QLatin1String("TForm4"))
            dialogs << widget;
    return dialogs + onDemand.dialogs();
}

// What faultsOf finds in each dialog, shown and active over a window started in the language.
QStringList faultsInEveryDialog(bool english,
                                const std::function<QStringList(QWidget*)>& faultsOf) {
    ProgramFolder folder;
    folder.writeInstallLog(english);
    auto window = startProgram(folder);
    if (!window)
        return {QStringLiteral("the window did not start")};
    EveryDialog onDemand(*window, folder.path());
    if (!onDemand.ready())
        return {QStringLiteral("the dialogs' terminals or write log could not be made")};
    QStringList faults;
    for (QWidget* dialog : everyDialog(*window, onDemand)) {
        if (!showActive(dialog))
            faults << describe(dialog) + QStringLiteral(" did not become active");
        for (const QString& fault : faultsOf(dialog))
            faults << describe(dialog) + QStringLiteral(": ") + fault;
        dialog->hide();
    }
    return faults;
}

} // namespace

void KeyboardTest::tabReachesEveryControl_data() {
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

// A table keeps its arrows and gives up Tab: a table that took Tab would be a trap, its cells
// going round for ever.
void KeyboardTest::tabReachesEveryControl() {
    QFETCH(bool, backwards);
    const QStringList unreached = faultsInEveryDialog(true, [backwards](QWidget* dialog) {
        return unreachedBy(dialog, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    });
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(QStringLiteral("; "))));
}

void KeyboardTest::escClosesEveryDialog() {
    ProgramFolder folder;
    folder.writeInstallLog(true);
    auto window = startProgram(folder);
    QVERIFY(window);
    EveryDialog onDemand(*window, folder.path());
    QStringList open;
    for (QWidget* dialog : everyDialog(*window, onDemand)) {
        QVERIFY2(showActive(dialog), qPrintable(describe(dialog)));
        const QList<QWidget*> stops = tabStops(dialog);
        (stops.isEmpty() ? dialog : stops.last())->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (dialog->isVisible())
            open << describe(dialog);
        dialog->hide();
    }
    QVERIFY2(open.isEmpty(), qPrintable(open.join(QStringLiteral("; "))));
}

namespace {

// What carries the letter that reaches control with Alt: a button itself, the label that names
// a field, or the check box that stands as a field's label in a form.
QWidget* letterHolderOf(QWidget* control, QWidget* dialog) {
    if (qobject_cast<QAbstractButton*>(control))
        return control;
    for (auto* form : dialog->findChildren<QFormLayout*>())
        if (auto* box = qobject_cast<QAbstractButton*>(form->labelForField(control)))
            return box;
    for (auto* label : dialog->findChildren<QLabel*>())
        if (label->buddy() && controlOf(label->buddy()) == control && label->isVisible())
            return label;
    return nullptr;
}

QKeySequence accessKeyOf(QWidget* holder) {
    if (auto* button = qobject_cast<QAbstractButton*>(holder))
        return QKeySequence::mnemonic(button->text());
    if (auto* label = qobject_cast<QLabel*>(holder))
        return QKeySequence::mnemonic(label->text());
    return {};
}

} // namespace

void KeyboardTest::accessKeysInEveryDialog_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("Chinese") << false;
}

// Every control of every dialog has a letter of its own, in either language: Alt and the letter
// reach it without a round of Tab.
void KeyboardTest::accessKeysInEveryDialog() {
    QFETCH(bool, english);
    const QStringList faults = faultsInEveryDialog(english, [](QWidget* dialog) {
        QStringList faults;
        QHash<QKeySequence, QWidget*> taken;
        for (QWidget* control : tabStops(dialog, true)) {
            QWidget* holder = letterHolderOf(control, dialog);
            const QKeySequence key = accessKeyOf(holder);
            if (key.isEmpty())
                faults << describe(control) + QStringLiteral(" has no access key");
            else if (taken.value(key, holder) != holder)
                faults << describe(control) + QStringLiteral(" shares ") + key.toString() +
                              QStringLiteral(" with ") + describe(taken.value(key));
            else
                taken.insert(key, holder);
        }
        return faults;
    });
    for (const QString& fault : faults)
        qInfo().noquote() << fault; // a failure message is cut short; the list is long
    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) +
                                          QStringLiteral(" controls without a key of their own")));
}

// A window manager that draws the title bar (weston's, Qt's own on Wayland) cuts a title short
// where the window is narrower than the title and the bar's buttons.
void KeyboardTest::everyTitleFits() {
    QFETCH(bool, english);
    constexpr int TitleBarButtons = 120;
    const QStringList narrow = faultsInEveryDialog(english, [](QWidget* dialog) {
        const int needed =
            dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + TitleBarButtons;
        return dialog->width() < needed
                   ? QStringList{QStringLiteral("%1 wide for %2").arg(dialog->width()).arg(needed)}
                   : QStringList();
    });
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(QStringLiteral("; "))));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
