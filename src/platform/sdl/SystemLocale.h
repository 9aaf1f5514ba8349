#pragma once
// The system language of a locale as platforms spell it: "ko", "en_US.UTF-8", "zh-Hant",
// "zh_TW", or a language and a separate country code as SDL reports them. Pure.
#include <string_view>

#include "platform/Device.h"

namespace edgeball {

// Chinese comes out plain unless a script (Hans, Hant) or a region (CN, SG, TW, HK, MO) says more.
SystemLanguage LanguageFromLocale(std::string_view locale, std::string_view country = {});

}  // namespace edgeball
