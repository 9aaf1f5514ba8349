/*
 * Checks what a profile object settles at start-up, namely language, user code and device
 * settings, and which object counts as the current one. Start-up runs on a short-lived object, and
 * the results are read through a second object over the same store, so a value passes only if it
 * really reached the store. Whether a duty acts depends on what the store already holds, so the
 * order of clearing and creating decides each result.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/runtime/Random.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"

namespace edgeball {
namespace {

class CreationDuties : public ::testing::Test {
protected:
    // Creates a profile object over the store and runs its start-up, as a scene load does.
    void Create(SystemLanguage language, std::uint64_t seed) {
        HeadlessDevice device;
        device.language = language;
        Random random(seed);
        DataCtrl fresh(store);
        fresh.CreationDuties(device, random);
        // The device is gone when this function returns, so its settings are copied out for the
        // tests to read.
        screenWidth = device.screenWidth;
        screenHeight = device.screenHeight;
        fullScreen = device.screenFull;
        neverSleep = device.neverSleep;
    }

    // Must be declared before data, which is built on it: members are constructed in order and
    // destroyed in reverse.
    MemoryStore store;
    DataCtrl data{store};
    int screenWidth = 0, screenHeight = 0;
    bool fullScreen = false, neverSleep = false;
};

TEST_F(CreationDuties, FirstCreationTakesTheSystemLanguageAndDrawsASixDigitCode) {
    // Simplified and Traditional Chinese are expected to give 1, the same as English and Other;
    // only plain Chinese gives 3.
    const std::pair<SystemLanguage, int> cases[] = {
        {SystemLanguage::Korean, 0},   {SystemLanguage::English, 1},
        {SystemLanguage::Japanese, 2}, {SystemLanguage::Chinese, 3},
        {SystemLanguage::ChineseSimplified, 1}, {SystemLanguage::ChineseTraditional, 1},
        {SystemLanguage::Russian, 4},  {SystemLanguage::Spanish, 5},
        {SystemLanguage::French, 6},   {SystemLanguage::Ukrainian, 7},
        {SystemLanguage::Vietnamese, 8}, {SystemLanguage::Portuguese, 9},
        {SystemLanguage::Other, 1},
    };
    std::uint64_t seed = 1;
    for (const auto& [language, index] : cases) {
        // Without this the second case would still read 0, since a stored language is kept.
        data.ClearProfile();
        Create(language, seed++);
        EXPECT_EQ(data.Language, index) << static_cast<int>(language);
        EXPECT_GE(data.userCode, 100000);
        EXPECT_LE(data.userCode, 999999);
    }
    EXPECT_EQ(screenWidth, 1080);
    EXPECT_EQ(screenHeight, 1920);
    EXPECT_TRUE(fullScreen);
    EXPECT_TRUE(neverSleep);
}

TEST_F(CreationDuties, LaterCreationsKeepLanguageAndCode) {
    Create(SystemLanguage::Japanese, 11);
    const int code = data.userCode;
    Create(SystemLanguage::French, 12);
    // Still the Japanese index; French would have given 6.
    EXPECT_EQ(data.Language, 2);
    EXPECT_EQ(data.userCode, code);
}

TEST_F(CreationDuties, AChosenLanguageIsNeverOverwritten) {
    // Set before any creation, as if the player had already chosen; the Korean device would
    // otherwise give 0.
    data.Language = 1;
    data.userCode = 123456;
    Create(SystemLanguage::Korean, 3);
    EXPECT_EQ(data.Language, 1);
    EXPECT_EQ(data.userCode, 123456);
}

TEST_F(CreationDuties, AfterAClearTheyAreChosenAgain) {
    Create(SystemLanguage::English, 21);
    const int code = data.userCode;
    data.ClearProfile();
    // Unset has to be -1 because 0 already means Korean. For the code, 0 will do, as it lies
    // outside the six-digit range.
    EXPECT_EQ(data.Language, -1);
    EXPECT_EQ(data.userCode, 0);
    Create(SystemLanguage::Russian, 22);
    EXPECT_EQ(data.Language, 4);
    EXPECT_GE(data.userCode, 100000);
    EXPECT_LE(data.userCode, 999999);
    EXPECT_NE(data.userCode, code);  // a new draw from another seed
}

TEST(DataCtrlRegistration, TheNewestRegisteredObjectIsTheProfileObjectUntilItGoes) {
    MemoryStore store;
    DataCtrl first(store);
    first.Register();
    {
        // The inner scope destroys the second object while the first is still alive, which is the
        // case checked after it.
        DataCtrl second(store);
        EXPECT_EQ(DataCtrl::dataCtrl, &first);  // not registered yet
        second.Register();
        EXPECT_EQ(DataCtrl::dataCtrl, &second);
        EXPECT_TRUE(second.IsInstance());
        EXPECT_FALSE(first.IsInstance());
        // The write goes through the second object and is read back through the first.
        DataCtrl::dataCtrl->gold += 5;
        EXPECT_EQ(first.gold, 5.0);  // both see the one store
    }
    // The older object is not restored: nobody is the profile object until one registers.
    EXPECT_EQ(DataCtrl::dataCtrl, nullptr);
    // An object that has lost its place can take it again by registering once more.
    first.Register();
    EXPECT_EQ(DataCtrl::dataCtrl, &first);
}

}  // namespace
}  // namespace edgeball
