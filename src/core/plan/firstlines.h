#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zev {

// "... and 12 more": the line that counts what a list of lines left out.
QString andMoreLine(qsizetype count);

// At most limit items, one line each as describe words it, and a last line counting the rest:
// a message stays readable however many differences or faults there are.
template <typename Item, typename Describe>
QStringList describeFirstLines(const QList<Item>& items, int limit, Describe describe) {
    QStringList lines;
    for (qsizetype index = 0; index < items.size() && index < limit; ++index)
        lines.append(describe(items.at(index)));
    if (items.size() > limit)
        lines.append(andMoreLine(items.size() - limit));
    return lines;
}

} // namespace zev
