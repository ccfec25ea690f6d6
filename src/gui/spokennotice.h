#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

class QComboBox;

namespace zev {

// A sentence a screen reader speaks as soon as it is said, wherever the keyboard is: the end of
// a read or a write, which comes without a key press. Qt's AT-SPI bridge has no announcement
// of its own, but a notification that appears is read out; this widget is one, with no area on
// screen, and says each sentence by appearing anew with it.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    void say(const QString& sentence);
    QString sentence() const { return m_sentence; }

private:
    QString m_sentence;
};

// A selection box whose value a screen reader speaks with it on focus and as it changes under
// the keyboard. On Linux a box's name is its value, which a screen reader replaces with the
// box's label; the value rides along as its description, and a change is said by a notice.
class SpokenValue : public QObject {
    Q_OBJECT
public:
    explicit SpokenValue(QComboBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void valueChanged(const QString& value);

    QComboBox* m_box;
    SpokenNotice* m_notice;
};

} // namespace zev
