// The network services in a browser: fetch for GET requests, and the time from the Date of
// an HTTP answer (the timeServer setting when it is an address, else the page's own server).
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/fetch.h>

#include "platform/net/HttpTime.h"
#include "platform/net/PlatformNet.h"
#include "platform/web/FetchHttp.h"

namespace edgeball {

namespace {

using DateCallback = std::function<void(HttpDateAnswer)>;

// The value of the Date line of raw response headers ("name: value\r\n" lines).
std::string DateHeader(const std::string& headers) {
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find('\n', start);
        // The last line may lack its newline; it then ends with the text, and start moves past the
        // size, which ends the loop.
        if (end == std::string::npos) end = headers.size();
        std::string line = headers.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(':');
        // Only a four-letter name can match, so "Age: 3" (colon at 3) and a line without a colon
        // (npos) are passed over. "Date: Tue" has it at 4, and its value starts at 6, after the
        // space.
        if (colon != 4) continue;
        std::string name = line.substr(0, colon);
        // Header names are case-insensitive, and a browser may give them in lower case.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name != "date") continue;
        std::size_t value = colon + 1;
        while (value < line.size() && line[value] == ' ') ++value;
        return line.substr(value);
    }
    return {};
}

void DeliverDate(emscripten_fetch_t* fetch, bool succeeded) {
    std::unique_ptr<DateCallback> done(static_cast<DateCallback*>(fetch->userData));
    HttpDateAnswer answer;
    // An error status is good enough here, since a 404 can still carry the server's Date. Only a
    // failure with status 0 counts as no answer.
    if (succeeded || fetch->status > 0) {
        const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
        // One byte more than the headers, for the terminating zero up to which raw.data() is read.
        std::vector<char> raw(length + 1, '\0');
        emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
        answer.date = DateHeader(raw.data());
        answer.ok = !answer.date.empty();
        if (!answer.ok) answer.error = "the answer has no Date the page may read";
    } else {
        answer.error = "no answer from the time server";
    }
    emscripten_fetch_close(fetch);
    (*done)(std::move(answer));
}

void FetchDate(const std::string& url, DateCallback done) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "HEAD");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.onsuccess = [](emscripten_fetch_t* f) { DeliverDate(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { DeliverDate(f, false); };
    // Owned by the fetch until DeliverDate takes it back, whichever of the two handlers runs.
    attr.userData = new DateCallback(std::move(done));
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace

std::unique_ptr<Http> MakePlatformHttp() { return std::make_unique<FetchHttp>(); }

std::unique_ptr<NetworkTime> MakePlatformNetworkTime(const Settings& settings, Http&) {
    HttpTimeOptions options;
    const std::string server = settings.Get(Settings::kTimeServer);
    // The relative address resolves against the page, so the page's own server gives the time when
    // the setting is no http or https address.
    options.url = IsFetchableUrl(server) ? server : "./";
    options.fetchDate = FetchDate;
    return std::make_unique<HttpTime>(std::move(options));
}

}  // namespace edgeball
