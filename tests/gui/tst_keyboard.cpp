#include "everydialog.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>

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
// by Tab, the fields inside boxes counted as their box.
QList<QWidget*> tabStops(QWidget* dialog) {
    QList<QWidget*> stops;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        QWidget* stop = controlOf(widget);
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            !widget->isWindow() && !stops.contains(stop) && widget->window() == dialog)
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
    ProgramFolder folder;
    folder.writeInstallLog(true);
    auto window = startProgram(folder);
    QVERIFY(window);
    EveryDialog onDemand(*window, folder.path());
    QVERIFY(onDemand.ready());
    QStringList unreached;
    for (QWidget* dialog : everyDialog(*window, onDemand)) {
        QVERIFY2(showActive(dialog), qPrintable(describe(dialog)));
        for (const QString& control :
             unreachedBy(dialog, backwards ? Qt::ShiftModifier : Qt::NoModifier))
            unreached << describe(dialog) + QStringLiteral(": ") + control;
        dialog->hide();
    }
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

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
