#pragma once
// The pop-up messages by id (MessageManager.MessageOn's argument); each has its text and
// sound in the message table. Ids 10, 27, 44, 48 and 49 have no message.
namespace edgeball {

enum MessageId : int {
    kMessageNotEnoughGold = 1,
    kMessageNotEnoughGems = 2,
    kMessageChallengeResting = 3,       // the challenge cool-down runs
    kMessageAdsGems = 4,
    kMessageAdsAutoPlay = 5,
    kMessageAdsHpPotions = 6,
    kMessageAdsGoldExp = 7,
    kMessageLevelUp = 8,
    kMessageGradeNotCombinable = 9,
    kMessagePackagePurchased = 11,
    kMessageGemsPurchased = 12,
    kMessageGoldPurchased = 13,
    kMessageAchievementReward = 14,
    kMessageNotInMatch = 15,            // not available during a match
    kMessageHpRestored = 16,
    kMessageFetchingDate = 17,
    kMessageDateFailed = 18,
    kMessageAttendanceReward = 19,
    kMessageAttendanceTaken = 20,
    kMessageCouponReward = 21,
    kMessageCouponChecking = 22,
    kMessageCouponInvalid = 23,
    kMessageCouponUsed = 24,
    kMessageOfferLocked = 25,
    kMessageBannerRemoved = 26,
    kMessageStageLocked = 28,
    kMessageAutoOn = 29,
    kMessageAutoOff = 30,
    kMessageAutoBeforeChallenge = 31,   // turn auto play off before a challenge
    kMessageNameMissing = 32,
    kMessageNationMissing = 33,
    kMessageHpFull = 34,
    kMessageHpPotionBought = 35,
    kMessageMatchReward = 36,
    kMessageMatchRewardFivefold = 37,
    kMessageAdReward = 38,
    kMessageUserCode = 39,
    kMessageMentalRestored = 40,
    kMessageMentalFull = 41,
    kMessageMentalPotionBought = 42,
    kMessageAdsMentalPotions = 43,
    kMessageTutorialComplete = 45,
    kMessageExpBarFull = 46,
    kMessageControlsMissing = 47,
    kMessageTopGradeNotCombinable = 50,  // shoes or a coach of grade L
};
// Ids MessageOn shows; others only replay the pop-up.
inline constexpr int kFirstMessageId = 1;
inline constexpr int kLastMessageId = 54;

}  // namespace edgeball
