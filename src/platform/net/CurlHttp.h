#pragma once
// Http on libcurl's multi interface, driven from the frame loop.
#include <map>
#include <memory>
#include <string>

#include "platform/net/Http.h"

namespace edgeball {

struct CurlHttpLimits {
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 20;
    std::size_t maxBodyBytes = 1 << 20;   // the published tables are a few kilobytes
    long maxRedirects = 3;
};

class CurlHttp : public Http {
public:
    explicit CurlHttp(CurlHttpLimits limits = {});
    ~CurlHttp() override;
    void Get(const std::string& url, Callback done) override;
    void Poll() override;
    std::size_t Pending() const override { return transfers.size() + refused.size(); }

    struct Transfer;   // one request in flight (defined with the transfer code)

private:
    void Finish(void* easy, int result);
    CurlHttpLimits limits;
    void* multi = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers;
    std::map<int, std::pair<Callback, HttpAnswer>> refused;   // answered at the next Poll
    int nextRefused = 0;
};

}  // namespace edgeball
