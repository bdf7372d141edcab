#pragma once

#include <QDateTime>

#include <cmath>

// Times in files and records are 64-bit day counts from 1899-12-30 00:00 local time, with the
// time of day as the fraction (the Windows TDateTime convention), so files move between systems.
namespace TDateTimeConv {

inline constexpr double MsecPerDay = 86400000.0;

inline QDateTime Epoch() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime); }

inline double FromQDateTime(const QDateTime& dt) {
    // Day part from the calendar date, fraction from the wall-clock time, so daylight saving
    // changes do not shift the day count.
    const QDateTime local = dt.toLocalTime();
    const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / MsecPerDay;
    return days + fraction;
}

inline double Now() { return FromQDateTime(QDateTime::currentDateTime()); }

inline QDateTime ToQDateTime(double value) {
    const double dayPart = std::floor(value);
    const qint64 wholeDays = static_cast<qint64>(dayPart);
    const double fraction = value - dayPart;
    const QDate date = QDate(1899, 12, 30).addDays(wholeDays);
    const int msec = static_cast<int>(fraction * MsecPerDay + 0.5);
    return QDateTime(date, QTime(0, 0).addMSecs(qMin(msec, 86399999)), Qt::LocalTime);
}

} // namespace TDateTimeConv
