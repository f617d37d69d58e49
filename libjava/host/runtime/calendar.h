#pragma once
// Calendar arithmetic for the virtual machine's clock and the date natives: days since 1970 and
// milliseconds within the day, by the Gregorian rules.

#include <cstdint>

inline constexpr int32_t kCvMillisPerDay = 86400000;

/// A moment as days since 1970-01-01 and milliseconds within that day. Normalised, the
/// milliseconds are at least 0 and below kCvMillisPerDay.
struct CvDayMs {
    int32_t days = 0;
    int32_t millis = 0;
};

/// A date and time of day in fields. Any field may lie outside its range: conversion carries it.
struct CvDateFields {
    int32_t year = 0;   ///< in full, 2002
    int32_t month = 0;  ///< 0 January to 11 December
    int32_t day = 0;    ///< of the month, from 1
    int32_t unused[2] = {};
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
};
static_assert(sizeof(CvDateFields) == 9 * sizeof(int32_t));

/// Days from 1970-01-01 to the first of January of `year`.
int32_t cvDaysBeforeYear(int32_t year);
/// Moves whole days out of the milliseconds, borrowing for negative ones.
void cvNormaliseDayMs(CvDayMs* moment);
/// The moment that the fields name, carrying every field that lies out of its range.
void cvFieldsToDayMs(const CvDateFields* fields, CvDayMs* out);
/// As cvFieldsToDayMs, for fields of local time, corrected by the zone's standard bias.
void cvLocalFieldsToUtcDayMs(const CvDateFields* fields, CvDayMs* out);

/// The current moment in UTC, to the millisecond; answers 1, or 0 with {0, 0} when the clock
/// cannot be read.
int32_t cvNowDayMs(CvDayMs* out);

/// The current local time in fields, month 0 to 11; answers 0, or -1 when it cannot be read.
int32_t cvHostLocalTime(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                        int32_t* second, int32_t* millisecond);
/// The zone's standard bias in minutes (UTC = local time + bias), daylight saving left out.
int32_t cvHostTimeZoneBias();
