#pragma once
// The supervision limits without a window: the texts shown for each kind of limit, the
// two ordering invariants and the rules every arrow click applies to keep them.
//
// A rule runs after the clicked control has made its own one-step move and looks at the
// positions as they stand then. A correction only ever changes the clicked limit; the
// neighbours are read. Positions are set without raising clicks, so corrections never
// cascade. A rule returns the line for the debug memo, or an empty text.

#include "core/updown.h"

#include <QString>

// The position of one limit's up-down; its unit depends on the kind of limit.
using TLimitCode = qint16;

enum class LimitKind { Temperature, Voltage, Current, OutputDelay, ShutdownDelay };

// Temperature in half degrees above 20 C, voltage and current in tenths, delays in
// seconds. The decimal separator is always ",", whatever the locale.
QString limitText(LimitKind kind, int position);

// Strict orders: ALARM > OKAY; ALARM_high > OKAY_high > OKAY_low > ALARM_low.
bool pairInOrder(int alarm, int okay);
bool voltageInOrder(int alarmHigh, int okayHigh, int okayLow, int alarmLow);

namespace SupervisionMessages {
extern const char* const OkayBelowAlarm;       // pairs, fine and coarse
extern const char* const AlarmHighAboveOkayHigh;
extern const char* const OkayHighAboveOkayLow;
extern const char* const OkayLowBelowOkayHigh;
extern const char* const OkayLowAboveAlarmLow;
extern const char* const AlarmLowBelowOkayLow;
}

enum class PairLimit { Alarm, Okay };
enum class VoltageLimit { AlarmHigh, OkayHigh, OkayLow, AlarmLow };

struct VoltageSet {
    UpDownModel& alarmHigh;
    UpDownModel& okayHigh;
    UpDownModel& okayLow;
    UpDownModel& alarmLow;
    UpDownModel& operator[](VoltageLimit which) const;
};

// Fine arrow of a temperature or current pair.
QString applyPairRule(PairLimit clicked, UpDownModel& alarm, UpDownModel& okay, UpDownButton arrow);
// Fine arrow of a voltage set.
QString applyVoltageRule(VoltageLimit clicked, const VoltageSet& set, UpDownButton arrow);
// Coarse arrow (10 codes) of a supply current pair: `coarse` is the clicked coarse
// control; the step is bounded by the fine control's Min and Max, and afterwards the
// coarse control takes the fine control's position.
QString applyCoarseRule(PairLimit clicked, UpDownModel& alarm, UpDownModel& okay, UpDownModel& coarse,
                        UpDownButton arrow);
