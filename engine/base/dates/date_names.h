/*
 * Holds the names and numbers that formatting and parsing share. The position of a name is its
 * value in TDateParts, Sunday and January being 0, so the order of both tables must stay.
 */
#pragma once

#include <string_view>

inline constexpr std::string_view kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};

inline constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

inline constexpr int kNoon = 12;
inline constexpr int kMinutesPerHour = 60;
/// A zone offset is written hhmm: its hours count hundreds.
inline constexpr int kZoneHourWeight = 100;
