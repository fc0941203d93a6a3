// Prices of the vending machine and the store, and the balance tests they make. The balance is a
// float (as the inventory record stores it), so tests compare whole cents: float noise never decides
// whether something can be bought.
#pragma once

#include <cmath>

namespace prices {

inline constexpr float kSoda = 1.00f;
inline constexpr float kPushPullPower = 20.00f;
inline constexpr float kStimpack = 5.00f;
inline constexpr float kStimpackEnabledFrom = 1.00f;

inline long Cents(float dollars) {
    return std::lround(static_cast<double>(dollars) * 100);
}
inline bool MoreThan(float balance, float price) {
    return Cents(balance) > Cents(price);
}
inline bool AtLeast(float balance, float price) {
    return Cents(balance) >= Cents(price);
}

}  // namespace prices
