/*
 * Turns limit positions into display text and holds the click rules that keep the limit orders.
 * Each apply function reads the positions as they stand after the clicked control's own step. It
 * corrects only the clicked UpDownModel when an order is broken and returns a SupervisionMessages
 * line or an empty text. The pair and coarse rules serve ALARM/OKAY pairs; applyVoltageRule serves
 * a four-limit VoltageSet.
 */
#include "limits/supervisionrules.h"

namespace SupervisionMessages {
const char* const OkayBelowAlarm = "OKAY-value needs to be lower than ALARM-value.";
const char* const AlarmHighAboveOkayHigh = "ALARM-HIGH-value needs to be higher than OKAY-HIGH-value.";
const char* const OkayHighAboveOkayLow = "OKAY-HIGH-value needs to be higher than OKAY-LOW-value.";
const char* const OkayLowBelowOkayHigh = "OKAY-LOW-value needs to be lower than OKAY-HIGH-value.";
const char* const OkayLowAboveAlarmLow = "OKAY-LOW-value needs to be higher than ALARM-LOW-value.";
const char* const AlarmLowBelowOkayLow = "ALARM-LOW-value needs to be lower than OKAY-LOW-value.";
}

namespace {

// Integer division truncates toward zero and the remainder takes the sign of p, as in
// C++; plain string building keeps the separator independent of the locale.
QString tenths(int p, const char* unit)
{
    // For example, 123 with "A" gives "12,3A".
    return QString::number(p / 10) + QLatin1Char(',') + QString::number(p % 10) + QLatin1String(unit);
}

QString message(const char* text)
{
    return QString::fromLatin1(text);
}

}  // namespace

QString limitText(LimitKind kind, int p)
{
    switch (kind) {
    case LimitKind::Temperature:
        // Half degrees from 20: position 5 gives 5 / 2 + 20 = 22 and (5 % 2) * 5 = 5, so "22,5C";
        // position 0 gives "20,0C".
        return QString::number(p / 2 + 20) + QLatin1Char(',') + QString::number((p % 2) * 5) + QLatin1Char('C');
    case LimitKind::Voltage:
        return tenths(p, "V");
    case LimitKind::Current:
        return tenths(p, "A");
    case LimitKind::OutputDelay:
        // Only an output delay of 0 becomes text; a shutdown delay of 0 shows "0s".
        return p == 0 ? QStringLiteral("Out disabled") : QString::number(p) + QLatin1Char('s');
    case LimitKind::ShutdownDelay:
        return QString::number(p) + QLatin1Char('s');
    }
    return QString();
}

bool pairInOrder(int alarm, int okay)
{
    return alarm > okay;
}

bool voltageInOrder(int alarmHigh, int okayHigh, int okayLow, int alarmLow)
{
    return alarmHigh > okayHigh && okayHigh > okayLow && okayLow > alarmLow;
}

UpDownModel& VoltageSet::operator[](VoltageLimit which) const
{
    switch (which) {
    case VoltageLimit::AlarmHigh:
        return alarmHigh;
    case VoltageLimit::OkayHigh:
        return okayHigh;
    case VoltageLimit::OkayLow:
        return okayLow;
    case VoltageLimit::AlarmLow:
        // AlarmLow, and any value outside the enum, falls through to alarmLow.
        break;
    }
    return alarmLow;
}

QString applyPairRule(PairLimit clicked, UpDownModel& alarm, UpDownModel& okay, UpDownButton arrow)
{
    // ALARM up and OKAY down cannot break the order.
    if (clicked == PairLimit::Alarm && arrow == UpDownButton::Down) {
        // The alarm has just stepped down. If it now equals or falls below OKAY, it steps back up
        // by one: with ALARM 50 and OKAY 49, down gives 49, which returns to 50 with the message.
        if (okay.position() >= alarm.position()) {
            alarm.setPosition(alarm.position() + 1);
            return message(SupervisionMessages::OkayBelowAlarm);
        }
    } else if (clicked == PairLimit::Okay && arrow == UpDownButton::Up) {
        // The mirror case: an OKAY that stepped up onto or past ALARM steps back down by one.
        if (okay.position() >= alarm.position()) {
            okay.setPosition(okay.position() - 1);
            return message(SupervisionMessages::OkayBelowAlarm);
        }
    }
    return QString();
}

QString applyVoltageRule(VoltageLimit clicked, const VoltageSet& s, UpDownButton arrow)
{
    const bool up = arrow == UpDownButton::Up;
    // Positions are read once before the switch, after the clicked control has already stepped.
    const int ah = s.alarmHigh.position();
    const int oh = s.okayHigh.position();
    const int ol = s.okayLow.position();
    const int al = s.alarmLow.position();
    switch (clicked) {
    case VoltageLimit::AlarmHigh:
        if (!up && oh >= ah) {
            // An ALARM_high that stepped down onto OKAY_high is placed one above it: with
            // OKAY_high 80, ALARM_high going down from 81 to 80 is set back to 81.
            s.alarmHigh.setPosition(oh + 1);
            return message(SupervisionMessages::AlarmHighAboveOkayHigh);
        }
        break;
    case VoltageLimit::OkayHigh:
        // The up case is tested first; one click matches at most one case.
        if (up && oh >= ah) {
            // OKAY_high is pinned one below ALARM_high instead of being stepped back.
            s.okayHigh.setPosition(ah - 1);
            return QString();  // this correction is silent
        }
        if (!up && oh <= ol) {
            s.okayHigh.setPosition(ol + 1);
            return message(SupervisionMessages::OkayHighAboveOkayLow);
        }
        break;
    case VoltageLimit::OkayLow:
        if (up && ol >= oh) {
            // An OKAY_low that moved up onto OKAY_high goes to one below OKAY_high.
            s.okayLow.setPosition(oh - 1);
            return message(SupervisionMessages::OkayLowBelowOkayHigh);
        }
        if (!up && ol <= al) {
            // On the way down onto ALARM_low, OKAY_low is moved one up from the position it now
            // holds.
            s.okayLow.setPosition(ol + 1);
            return message(SupervisionMessages::OkayLowAboveAlarmLow);
        }
        break;
    case VoltageLimit::AlarmLow:
        if (up && al >= ol) {
            // An ALARM_low that moved up onto OKAY_low goes to one below OKAY_low. Moving down
            // cannot break the order.
            s.alarmLow.setPosition(ol - 1);
            return message(SupervisionMessages::AlarmLowBelowOkayLow);
        }
        break;
    }
    return QString();
}

QString applyCoarseRule(PairLimit clicked, UpDownModel& alarm, UpDownModel& okay, UpDownModel& coarse,
                        UpDownButton arrow)
{
    constexpr int Step = 10;
    // `fine` is the clicked limit; the other limit of the pair is only read.
    UpDownModel& fine = clicked == PairLimit::Alarm ? alarm : okay;
    const int a = alarm.position();
    const int o = okay.position();
    QString result;
    if (clicked == PairLimit::Alarm) {
        if (arrow == UpDownButton::Down) {
            // With ALARM 100 and OKAY 92, a step to 90 would leave OKAY at or above it, so nothing
            // moves and the message is returned. With OKAY 89, ALARM goes to 90.
            if (o >= a - Step)
                result = message(SupervisionMessages::OkayBelowAlarm);  // refused as a whole
            else
                alarm.setPosition(a - Step >= alarm.min() ? a - Step : alarm.min());
        } else {
            // Moving ALARM up cannot break the order, so only the maximum bounds it: 745 with a
            // maximum of 750 gives 750.
            alarm.setPosition(a + Step <= alarm.max() ? a + Step : alarm.max());
        }
    } else {
        if (arrow == UpDownButton::Up) {
            if (o + Step >= a)
                result = message(SupervisionMessages::OkayBelowAlarm);
            else
                okay.setPosition(o + Step <= okay.max() ? o + Step : okay.max());
        } else {
            // OKAY going down likewise needs only the minimum bound.
            okay.setPosition(o - Step >= okay.min() ? o - Step : okay.min());
        }
    }
    // The coarse control holds no value of its own: its own move is undone here.
    coarse.setPosition(fine.position());
    return result;
}
