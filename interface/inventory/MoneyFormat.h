// Money as the HUD shows it: two decimals with thousands separators ("1,000.00").
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace money {

inline std::string FormatN2(float dollars) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(static_cast<double>(dollars)));
    std::string whole(digits, std::string(digits).find('.'));
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    out += digits + whole.size();
    return (dollars < 0 && out != "0.00" ? "-" : "") + out;
}

}  // namespace money
