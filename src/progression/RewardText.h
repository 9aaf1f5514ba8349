#pragma once
// The "+amount" texts of rewards: the amount rounded to a whole number, in unit form.
#include <string>

namespace edgeball {

// "+" and the amount written with "{0:#0}" and shortened to its unit form.
std::string PlusRewardText(double amount);
// The amount written with "{0:#0}" and shortened to its unit form.
std::string RewardNumberText(double amount);

}  // namespace edgeball
