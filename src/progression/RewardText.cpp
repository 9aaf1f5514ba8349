/*
 * Both reward texts come from AmountText and differ only in the leading plus.
 */
#include "progression/RewardText.h"

#include "text/UnitNumber.h"

namespace edgeball {

std::string PlusRewardText(double amount) { return "+" + AmountText(amount); }

std::string RewardNumberText(double amount) { return AmountText(amount); }

}  // namespace edgeball
