#pragma once

#include <QProxyStyle>

namespace zev {

// A style whose unticked check boxes and radio marks stand out: the frame of each is drawn
// again in a colour with a graphic's contrast against both the window and the fields around it.
// Fusion draws that frame a shade off the window colour, which in the dark appearance is all
// but invisible (1.1:1), in Write to several radios, Set for selected rows and the COM Port menu.
class LegibleStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit LegibleStyle(const QString& baseStyle);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace zev
