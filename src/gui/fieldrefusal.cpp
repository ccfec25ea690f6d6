#include "fieldrefusal.h"

#include "spokennotice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace zev {

FieldRefusal::FieldRefusal(QWidget* field, QFormLayout* form, const QString& name)
    : QLabel(field->parentWidget()), m_field(field), m_edit(qobject_cast<QLineEdit*>(field)),
      m_notice(new SpokenNotice(field->parentWidget())) {
    setObjectName(name);
    setWordWrap(true);
    setForegroundRole(QPalette::WindowText);
    hide();
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        m_edit = box->lineEdit();
        connect(box, &QComboBox::activated, this, &FieldRefusal::withdraw);
    }
    if (m_edit)
        connect(m_edit, &QLineEdit::textEdited, this, &FieldRefusal::withdraw);
    form->addRow(QString(), this);
}

void FieldRefusal::refuse(const QString& message) {
    if (isHidden())
        m_description = m_field->accessibleDescription();
    setText(message);
    show();
    m_field->setAccessibleDescription(message);
    m_field->setFocus(Qt::OtherFocusReason);
    if (m_edit)
        m_edit->selectAll();
    m_notice->say(message);
}

void FieldRefusal::withdraw() {
    if (isHidden())
        return;
    hide();
    clear();
    m_field->setAccessibleDescription(m_description);
    m_notice->say(QString());
}

} // namespace zev
