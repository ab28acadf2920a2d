#pragma once

namespace chitayka {

// A date of the proleptic Gregorian calendar.
struct CivilDate {
    long long year = 1970;
    unsigned month = 1;  // 1 to 12
    unsigned day = 1;    // 1 to 31
};

// The date of a day counted from 1970-01-01 (H. Hinnant's civil_from_days), written
// out so that it needs no calendar of the standard library's, which the browser's
// toolchain lacks.
constexpr CivilDate civilDate(long long daysSince1970)
{
    long long days = daysSince1970 + 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {static_cast<long long>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

static_assert(civilDate(0).year == 1970 && civilDate(0).month == 1 && civilDate(0).day == 1);
static_assert(civilDate(20513).year == 2026 && civilDate(20513).month == 3 && civilDate(20513).day == 1);

}  // namespace chitayka
