#include "spokennotice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>

namespace zev {

namespace {

class SpokenNoticeAccessible : public QAccessibleWidget {
public:
    explicit SpokenNoticeAccessible(SpokenNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<SpokenNotice*>(widget())->sentence();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleNotice(const QString& className, QObject* object) {
    if (className == QLatin1String("zev::SpokenNotice"))
        return new SpokenNoticeAccessible(static_cast<SpokenNotice*>(object));
    return nullptr;
}

} // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    static const bool installed = (QAccessible::installFactory(accessibleNotice), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("SpokenNotice"));
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SpokenNotice::say(const QString& sentence) {
    hide();
    m_sentence = sentence;
    if (!sentence.isEmpty())
        show();
}

SpokenValue::SpokenValue(QComboBox* box)
    : QObject(box), m_box(box), m_notice(new SpokenNotice(box->parentWidget())) {
    box->installEventFilter(this);
    box->setAccessibleDescription(box->currentText());
    connect(box, &QComboBox::currentTextChanged, this, &SpokenValue::valueChanged);
}

bool SpokenValue::eventFilter(QObject* watched, QEvent* event) {
    // Before the screen reader hears of the focus: a list filled with its signals blocked
    // changes the value unseen.
    if (watched == m_box && event->type() == QEvent::FocusIn)
        m_box->setAccessibleDescription(m_box->currentText());
    return QObject::eventFilter(watched, event);
}

void SpokenValue::valueChanged(const QString& value) {
    // A changed description of the focused box reaches a screen reader in a form it cannot
    // speak (Qt 6.4 sends the object, not the text): the notice says it, and the description
    // follows when the focus comes back.
    if (m_box->hasFocus())
        m_notice->say(value);
    else
        m_box->setAccessibleDescription(value);
}

} // namespace zev
