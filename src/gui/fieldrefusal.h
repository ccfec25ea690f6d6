#pragma once

#include <QLabel>

class QFormLayout;
class QLineEdit;

namespace zev {

class SpokenNotice;

// A value a dialog refuses, said in the row under its field: the dialog stays open with
// everything as typed, the focus goes back to the field with its text selected, and a screen
// reader hears the refusal at once and as the field's description while it stands. Editing the
// field withdraws it. Drawn in the form's own text colour, never a colour of its own that a dark
// or high-contrast theme could make unreadable.
class FieldRefusal : public QLabel {
    Q_OBJECT
public:
    // field is a line edit or an editable selection box of form.
    FieldRefusal(QWidget* field, QFormLayout* form, const QString& name);

    void refuse(const QString& message);
    void withdraw();

private:
    QWidget* m_field;
    QLineEdit* m_edit;
    SpokenNotice* m_notice;
    QString m_description; // the field's own, back once the refusal is withdrawn
};

} // namespace zev
