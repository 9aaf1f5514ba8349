#pragma once
// Http in a browser: GET requests through emscripten's fetch (the browser's own, so the
// server must allow the page's origin). Answers arrive from the browser's event loop between
// frames and are handed to their callbacks by Poll(), as on the desktop.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Http.h"

namespace edgeball {

class FetchHttp final : public Http {
public:
    FetchHttp();
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    void Get(const std::string& url, Callback done) override;
    void Poll() override;
    std::size_t Pending() const override;

    // Finished answers waiting for Poll(); shared with requests still in flight, which may
    // outlive this object.
    struct Inbox {
        std::vector<std::pair<Callback, HttpAnswer>> finished;
        std::size_t inFlight = 0;
    };

private:
    std::shared_ptr<Inbox> inbox;
};

}  // namespace edgeball
