#include "plan/firstlines.h"

#include <QCoreApplication>

namespace zev {

QString andMoreLine(qsizetype count) {
    return QCoreApplication::translate("zev::FirstLines", "... and %1 more").arg(count);
}

} // namespace zev
