#pragma once
// A local date and time for tests (month 1 to 12); days past the month's end roll over.
#include <chrono>
#include <ctime>

namespace testsupport {

inline std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour = 12,
                                                       int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

}  // namespace testsupport
