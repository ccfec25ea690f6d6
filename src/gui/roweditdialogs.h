#pragma once

#include "plan/rowedit.h"
#include "plan/wording.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zev {

class FieldRefusal;

// Edit > Set for selected rows…: tones, power, Scan Add and Busy Lock for every selected used
// channel; each box starts at "unchanged".
class SetRowsDialog : public QDialog {
    Q_OBJECT
public:
    SetRowsDialog(const Wording& wording, const QList<int>& channels, QWidget* parent);
    RowSettings settings() const;

private:
    QComboBox* choiceBox(const char* name, const QStringList& items);
    void followRxTone();

    QComboBox* m_rxTone;
    QComboBox* m_txTone;
    QCheckBox* m_sameTone;
    QComboBox* m_power;
    QComboBox* m_scanAdd;
    QComboBox* m_busyLock;
};

// Edit > Fill frequencies…: RX = TX frequencies for the selected rows from a start and a step,
// TX moved by an offset when one is given. OK is taken only with a fill the plan takes: a number
// that is none, or a frequency the radio cannot hold, is refused under its field and the dialog
// stays open as typed.
class FillFrequenciesDialog : public QDialog {
    Q_OBJECT
public:
    FillFrequenciesDialog(const QList<int>& channels, QWidget* parent);
    // What the form held when OK was taken.
    FrequencyFill fill() const { return m_fill; }
    void accept() override;

private:
    // The form's numbers, or nothing when one was refused.
    [[nodiscard]] std::optional<FrequencyFill> readForm();

    QList<int> m_channels;
    FrequencyFill m_fill;
    QLineEdit* m_start;
    QComboBox* m_step;
    QCheckBox* m_useOffset;
    QLineEdit* m_offset;
    FieldRefusal* m_startRefusal;
    FieldRefusal* m_stepRefusal;
    FieldRefusal* m_offsetRefusal;
};

} // namespace zev
