// How platform codes become the game's names: keys and system languages.
#include <gtest/gtest.h>

#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SystemLocale.h"

namespace edgeball {
namespace {

// Two inputs decide a name: the keycode (what the layout prints) and the scancode (where the key
// sits). A Latin letter as keycode is taken first, so q on the A position gives Q; 0x0444 is no
// Latin letter, so the scancode gives A. Keypad 7 and keypad Enter share the names of their
// main-block twins, and an expected empty string means the key has no name in the game, as for F1
// and the left shift.
TEST(SdlKeyNames, MapsTheKeysTheGameKnows) {
    struct Case { SDL_Keycode key; SDL_Scancode scancode; KeyName name; };
    const std::vector<Case> cases = {
        {SDLK_a, SDL_SCANCODE_A, "A"},
        {SDLK_z, SDL_SCANCODE_Z, "Z"},
        {SDLK_q, SDL_SCANCODE_A, "Q"},                 // AZERTY: the letter printed on the key wins
        {0x0444, SDL_SCANCODE_A, "A"},                 // Cyrillic layout: the key's place decides
        {SDLK_0, SDL_SCANCODE_0, "0"},
        {SDLK_9, SDL_SCANCODE_9, "9"},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, "7"},
        {SDLK_UP, SDL_SCANCODE_UP, "Up"},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, "Down"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, "Left"},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, "Right"},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "Escape"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, "Space"},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, "Return"},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, "Return"},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, "Backspace"},
        {SDLK_F11, SDL_SCANCODE_F11, "F11"},
        {SDLK_F1, SDL_SCANCODE_F1, ""},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, ""},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, "RightShift"},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlKeyName(c.key, c.scancode), c.name) << c.name;
}

// The country may come inside the locale string or as the second argument, and both must lead to
// the same answer: zh_CN.UTF-8 alone and zh with CN are both ChineseSimplified. Codeset and
// modifier are dropped, so en_GB.UTF-8@euro is English. Bare zh says nothing about the script and
// stays Chinese, while Hans or Hant settles it without a country. Letter case does not matter
// (PT), and an unlisted, empty or lone-separator locale gives Other.
TEST(SystemLocale, MapsLocalesToLanguages) {
    struct Case { const char* locale; const char* country; SystemLanguage language; };
    const std::vector<Case> cases = {
        {"ko", "", SystemLanguage::Korean},
        {"ko_KR.UTF-8", "", SystemLanguage::Korean},
        {"en", "US", SystemLanguage::English},
        {"en_GB.UTF-8@euro", "", SystemLanguage::English},
        {"ja", "JP", SystemLanguage::Japanese},
        {"zh", "", SystemLanguage::Chinese},
        {"zh-Hans", "", SystemLanguage::ChineseSimplified},
        {"zh_CN.UTF-8", "", SystemLanguage::ChineseSimplified},
        {"zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh", "SG", SystemLanguage::ChineseSimplified},
        {"zh-Hant", "", SystemLanguage::ChineseTraditional},
        {"zh_TW", "", SystemLanguage::ChineseTraditional},
        {"zh", "HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", "", SystemLanguage::ChineseTraditional},
        {"ru", "RU", SystemLanguage::Russian},
        {"es_MX", "", SystemLanguage::Spanish},
        {"fr_CA", "", SystemLanguage::French},
        {"uk_UA.UTF-8", "", SystemLanguage::Ukrainian},
        {"vi", "VN", SystemLanguage::Vietnamese},
        {"pt_BR", "", SystemLanguage::Portuguese},
        {"PT", "", SystemLanguage::Portuguese},
        {"de_DE", "", SystemLanguage::Other},
        {"C", "", SystemLanguage::Other},
        {"POSIX", "", SystemLanguage::Other},
        {"", "", SystemLanguage::Other},
        {"_", "", SystemLanguage::Other},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after one fails.
    for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale, c.country), c.language) << c.locale;
}

}  // namespace
}  // namespace edgeball
