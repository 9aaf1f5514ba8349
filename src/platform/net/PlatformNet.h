#pragma once
// The network services of the platform the game is built for: libcurl and SNTP on the
// desktop, the browser's fetch and an HTTP time source on the web.
#include <memory>

#include "platform/Settings.h"
#include "platform/net/Http.h"
#include "platform/net/NetworkTime.h"

namespace edgeball {

std::unique_ptr<Http> MakePlatformHttp();
// The time source named by the settings; it may send its requests through http.
std::unique_ptr<NetworkTime> MakePlatformNetworkTime(const Settings& settings, Http& http);

}  // namespace edgeball
