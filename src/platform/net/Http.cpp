/*
 * Accepts an address by its lower-case scheme prefix alone; rfind from position 0 can match only
 * at the start.
 */
#include "platform/net/Http.h"

namespace edgeball {

bool IsFetchableUrl(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace edgeball
