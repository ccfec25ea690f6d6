#pragma once

#include <QString>

class QComboBox;
class QKeyEvent;

namespace zev {

// Typing into a pick-only list takes the first item that begins with what was typed since the
// search started, in any case: "d023" takes D023N however slowly it is typed. Qt's own search
// forgets the typing after a fraction of a second, starts below the current item and cycles on a
// repeated key, so "100" typed slowly lands on 103.5.
class TypedSearch {
public:
    explicit TypedSearch(QComboBox* box) : m_box(box) {}

    // A new search: the list has just been opened, or another item picked by other keys.
    void restart() { m_typed.clear(); }
    // True when the key was a character of the search (the current item then follows it);
    // Backspace takes the last character back. Any other key restarts the search.
    bool keyPress(const QKeyEvent* event);

private:
    bool find(const QString& typed); // true when an item begins with typed

    QComboBox* m_box;
    QString m_typed;
};

} // namespace zev
