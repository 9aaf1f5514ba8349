/*
 * Builds the desktop services: HTTP over CurlHttp and time over SntpTime, which opens its own UDP
 * socket and so needs no Http.
 */
#include "platform/net/PlatformNet.h"

#include "platform/net/CurlHttp.h"
#include "platform/net/SntpTime.h"

namespace edgeball {

std::unique_ptr<Http> MakePlatformHttp() { return std::make_unique<CurlHttp>(); }

std::unique_ptr<NetworkTime> MakePlatformNetworkTime(const Settings& settings, Http&) {
    SntpOptions sntp;
    sntp.server = settings.Get(Settings::kTimeServer);
    return std::make_unique<SntpTime>(std::move(sntp));
}

}  // namespace edgeball
