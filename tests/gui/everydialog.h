#pragma once

#include "tst_mainwindow_support.h"

#include "app/inifile.h"
#include "comparedialog.h"
#include "jobs/writelog.h"
#include "portdevicesdialog.h"
#include "roweditdialogs.h"
#include "severalradiosdialog.h"
#include "stocklistdialog.h"
#include "writehistorydialog.h"

#include "ptypair.h"

namespace zevtest {

// Every dialog a person can open over the window, those made on demand too, over one window;
// each table holds rows, as a table only traps the keyboard with rows in it.
class EveryDialog {
public:
    // folder: where the settings of Write to several radios and a write log go.
    EveryDialog(zev::MainWindow& window, const QString& folder)
        : m_settings(folder + QStringLiteral("myini.ini")),
          stockLists(window.workspace().plan.words(), window.workspace().bands.currentText(),
                     &window),
          setRows(window.workspace().plan.wording(), m_rows, &window), fill(m_rows, &window),
          history(&window),
          devices(window.workspace().portDevices, &window, [this] { return twoPorts(); }),
          severalRadios(withPortsMapped(window), m_settings, QStringLiteral("(window)"), &window),
          compare(window.compareDialog()) {
        const QString log = folder + QStringLiteral("writes.csv");
        for (int minute : {1, 2}) {
            zev::WriteRecord record;
            record.time = QDateTime(QDate::currentDate(), QTime(12, minute), Qt::UTC);
            record.port = QStringLiteral("COM1");
            record.device = m_lines[0].slavePath();
            record.planFile = zev::writelog::windowPlanFile();
            record.planSha256 = QString(64, QLatin1Char('0'));
            record.band = QStringLiteral("136-174MHz");
            record.outcome = zev::WriteOutcome::Verified;
            m_logged = m_logged && zev::writelog::append(log, record).ok();
        }
        history.load(log);
    }

    // The dialogs that are windows of their own, each with its Close or Cancel.
    QList<QWidget*> dialogs() {
        return {&stockLists, &setRows, &fill, &history, &devices, &severalRadios, compare};
    }
    bool ready() const { return m_lines[0].isValid() && m_lines[1].isValid() && m_logged; }

private:
    QList<zev::PresentPort> twoPorts() const {
        QList<zev::PresentPort> ports(2);
        ports[0].device = m_lines[0].slavePath();
        ports[1].device = m_lines[1].slavePath();
        return ports;
    }
    // Two terminals behind COM1 and COM2, which Write to several radios lists.
    zev::Workspace& withPortsMapped(zev::MainWindow& window) {
        window.workspace().portDevices[0] = m_lines[0].slavePath();
        window.workspace().portDevices[1] = m_lines[1].slavePath();
        return window.workspace();
    }

    testsupport::PtyPair m_lines[2];
    zev::IniFile m_settings;
    const QList<int> m_rows{1, 2};
    bool m_logged = true;

public:
    zev::StockListDialog stockLists;
    zev::SetRowsDialog setRows;
    zev::FillFrequenciesDialog fill;
    zev::WriteHistoryDialog history;
    zev::PortDevicesDialog devices;
    zev::SeveralRadiosDialog severalRadios;
    QWidget* compare;
};

} // namespace zevtest
