/*
 * Screens addresses by prefix and characters; the headless device records accepted ones.
 */
#include "platform/Device.h"

#include <spdlog/spdlog.h>

namespace edgeball {

bool IsSafeBrowserUrl(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    for (char c : url) {
        // Without the cast, bytes above 0x7F would be negative where char is signed, and refused
        // along with spaces and control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}

bool HeadlessDevice::OpenURL(const std::string& url) {
    if (!IsSafeBrowserUrl(url)) {
        spdlog::warn("refused to open a non-https address");
        return false;
    }
    lastOpenedUrl = url;
    return true;
}

}  // namespace edgeball
