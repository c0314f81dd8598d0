/*
 * A check box drawn as a slide switch. The paint handler draws a rounded track, green when checked
 * and grey otherwise, with a white knob at the right when checked and at the left when not, and ON
 * or OFF on the free side. Toggling and signals stay with QCheckBox.
 */
#include "gain/ecswitch.h"

#include <QPainter>

TECSwitch::TECSwitch(QWidget* parent) : QCheckBox(parent) {}

QSize TECSwitch::sizeHint() const
{
    return QSize(60, 28);
}

bool TECSwitch::hitButton(const QPoint& pos) const
{
    // The whole widget takes clicks, since no separate indicator is drawn.
    return rect().contains(pos);
}

void TECSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    const bool on = isChecked();
    // Green track when on, grey when off; a disabled switch is drawn paler.
    QColor fill = on ? QColor(40, 160, 60) : QColor(150, 150, 150);
    if (!isEnabled())
        fill = fill.lighter(130);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawRoundedRect(track, radius, radius);

    // The knob is inset 2 px in the track. At the size hint 60x28 the track is 58x26 and the knob
    // 22.
    const qreal d = track.height() - 4;
    const qreal x = on ? track.right() - 2 - d : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));

    QFont f = font();
    f.setPointSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text is centred in the track minus the knob and 8 px of margins, on the side away from
    // the knob.
    const QRectF textArea = on ? QRectF(track.left() + 4, track.top(), track.width() - d - 8, track.height())
                               : QRectF(track.left() + d + 4, track.top(), track.width() - d - 8, track.height());
    p.drawText(textArea, Qt::AlignCenter, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}
