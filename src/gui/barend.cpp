#include "barend.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace zev {

void showOutcomeOnBar(QProgressBar* bar, SessionOutcome outcome) {
    switch (outcome) {
    case SessionOutcome::Failed:
        bar->setFormat(QCoreApplication::translate("zev::ProgressBar", "Failed at %p%"));
        break;
    case SessionOutcome::Cancelled:
        bar->setFormat(QCoreApplication::translate("zev::ProgressBar", "Stopped at %p%"));
        break;
    case SessionOutcome::Success:
    case SessionOutcome::Refused:
        bar->setFormat(QStringLiteral("%p%"));
        break;
    }
}

void showCheckFailedOnBar(QProgressBar* bar) {
    bar->setFormat(QCoreApplication::translate("zev::ProgressBar", "Check failed"));
}

} // namespace zev
