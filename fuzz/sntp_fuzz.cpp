// SNTP replies (the first 8 bytes are the transmit timestamp of our request, the rest the
// reply) and the time-server setting.
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "platform/net/NetworkTime.h"
#include "platform/net/SntpTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace edgeball;
    std::uint64_t sent = 0;
    const std::size_t head = size < sizeof sent ? size : sizeof sent;
    std::memcpy(&sent, data, head);
    const sntp::Reply reply = sntp::ParseReply(data + head, size - head, sent);
    (void)sntp::VerdictText(reply.verdict);
    if (reply.verdict == sntp::Verdict::Accepted) {
        const std::int64_t seconds = sntp::UnixSecondsFromTimestamp(reply.transmit);
        const UtcDateTime date = DateTimeFromUnixSeconds(seconds);
        const auto back = UnixSecondsFromDateTime(date);
        if (back && *back != seconds) std::abort();
    }
    (void)sntp::ParseServer(std::string(fuzz::Text(data, size)));
    return 0;
}
