#include "legiblestyle.h"

#include "contrast.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace zev {

LegibleStyle::LegibleStyle(const QString& baseStyle)
    : QProxyStyle(QStyleFactory::create(baseStyle)) {
    // The wrapped style's name, so that code asking which style is in use still finds it.
    setObjectName(baseStyle);
}

void LegibleStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool box = element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck;
    if ((!box && element != PE_IndicatorRadioButton) || option->rect.width() < 4)
        return;
    const QPalette& palette = option->palette;
    const QColor frame = readableOn(readableOn(palette.color(QPalette::Window).darker(140),
                                               palette.color(QPalette::Window), GraphicContrast),
                                    palette.color(QPalette::Base), GraphicContrast);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, !box);
    painter->setPen(QPen(frame, 1));
    painter->setBrush(Qt::NoBrush);
    const QRectF rect = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (box)
        painter->drawRect(rect);
    else
        painter->drawEllipse(rect);
    painter->restore();
}

} // namespace zev
