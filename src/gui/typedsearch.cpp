#include "typedsearch.h"

#include <QComboBox>
#include <QKeyEvent>

namespace zev {

namespace {

bool isModifier(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TypedSearch::keyPress(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace && !m_typed.isEmpty()) {
        m_typed.chop(1);
        if (!m_typed.isEmpty())
            find(m_typed);
        return true;
    }
    const QString text = event->text();
    if (isModifier(event->key()))
        return false; // Shift on the way to a capital
    // Space opens the list, as in any selection box; no item holds one.
    if (text.isEmpty() || !text.front().isPrint() || text.front().isSpace()) {
        restart();
        return false;
    }
    // A character that no item continues with starts the search anew from it, so a wrong key
    // needs no pause to be got over.
    if (!find(m_typed + text))
        find(text);
    return true;
}

bool TypedSearch::find(const QString& typed) {
    // Starts-with matching in the model is case-insensitive unless asked otherwise.
    const int index = m_box->findText(typed, Qt::MatchStartsWith);
    if (index < 0)
        return false;
    m_typed = typed;
    m_box->setCurrentIndex(index);
    return true;
}

} // namespace zev
