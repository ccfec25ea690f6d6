#include "accesskeys.h"

#include "app/mnemonic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

namespace zev {

namespace {

QSet<QChar> lettersIn(const QWidget* dialog) {
    QSet<QChar> taken;
    for (const auto* button : dialog->findChildren<QAbstractButton*>())
        taken.insert(mnemonicLetter(button->text()).toUpper());
    for (const auto* label : dialog->findChildren<QLabel*>())
        taken.insert(mnemonicLetter(label->text()).toUpper());
    return taken;
}

// Marks a name this file gave, so that it follows its caption and no name a window set is lost.
const char* const nameFromCaption = "zevNameFromCaption";

void nameAfter(QWidget* widget, const QString& caption) {
    const bool ours = widget->property(nameFromCaption).toBool();
    if (!ours && !widget->accessibleName().isEmpty())
        return;
    const QString spoken = spokenCaption(caption);
    QString qtName = caption; // what Qt would say: the caption with its markers dropped
    qtName.remove(QRegularExpression(QStringLiteral("&(?!&)")))
        .replace(QLatin1String("&&"), QLatin1String("&"));
    const bool bracketed = spoken != qtName.trimmed();
    if (bracketed || ours) {
        widget->setAccessibleName(bracketed ? spoken : QString());
        widget->setProperty(nameFromCaption, bracketed);
    }
}

class WindowNamer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            nameWithoutLetters(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void nameWithoutLetters(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        nameAfter(label, label->text());
        if (label->buddy())
            nameAfter(label->buddy(), label->text());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        nameAfter(button, button->text());
}

void nameWindowsWithoutLetters() {
    static const bool installed = (qApp->installEventFilter(new WindowNamer(qApp)), true);
    Q_UNUSED(installed);
}

void markStandardButtons(QDialogButtonBox* buttons) {
    QSet<QChar> taken = lettersIn(buttons->window());
    const struct {
        QDialogButtonBox::StandardButton which;
        const char* letters; // of the English name, in order of preference
    } standard[] = {{QDialogButtonBox::Ok, "OK"},
                    {QDialogButtonBox::Cancel, "CANEL"},
                    {QDialogButtonBox::Close, "CLOSE"}};
    for (const auto& [which, letters] : standard) {
        QAbstractButton* button = buttons->button(which);
        if (!button || !mnemonicLetter(button->text()).isNull())
            continue;
        for (const char* letter = letters; *letter; ++letter) {
            if (!taken.contains(QLatin1Char(*letter))) {
                button->setText(withMnemonic(button->text(), QLatin1Char(*letter)));
                taken.insert(QLatin1Char(*letter));
                break;
            }
        }
    }
}

} // namespace zev
