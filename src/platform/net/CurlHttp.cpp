/*
 * Fetches addresses with one curl multi handle that moves on only when Poll is called. Get either
 * registers an easy handle together with its Transfer or queues a refusal; Poll delivers the
 * refusals, lets curl work and passes ended transfers to Finish, which judges the answer and runs
 * the callback. The transfers map owns the Transfer that curl writes into, so an entry has to live
 * until its handle is removed.
 */
#include "platform/net/CurlHttp.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

namespace edgeball {

struct CurlHttp::Transfer {
    Callback done;
    HttpAnswer answer;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

namespace {

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlHttp::Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never exceeds maxBytes: with the default limit 1048576
    // bytes pass and one more stops the transfer.
    if (transfer->answer.body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;   // stops the transfer
    }
    transfer->answer.body.append(data, bytes);
    return bytes;
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

}  // namespace

CurlHttp::CurlHttp(CurlHttpLimits l) : limits(l) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    // Easy handles are taken out and freed before the multi handle they belong to. Callbacks still
    // outstanding are dropped without being called.
    for (auto& [easy, transfer] : transfers) {
        curl_multi_remove_handle(Multi(multi), static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
    curl_multi_cleanup(Multi(multi));
    curl_global_cleanup();
}

void CurlHttp::Get(const std::string& url, Callback done) {
    CURL* easy = (multi && IsFetchableUrl(url)) ? curl_easy_init() : nullptr;
    if (!easy) {
        HttpAnswer answer;
        answer.error = IsFetchableUrl(url) ? "no transfer could be started" : "not an http or https address";
        // Queued rather than called here, because a callback must not run from inside Get.
        refused.emplace(nextRefused++, std::make_pair(std::move(done), std::move(answer)));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->maxBytes = limits.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.totalTimeoutSeconds);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    // curl keeps this raw pointer. Moving the unique_ptr into the map below leaves the Transfer at
    // the same address.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_multi_add_handle(Multi(multi), easy);
    transfers.emplace(easy, std::move(transfer));
}

void CurlHttp::Finish(void* easy, int result) {
    auto found = transfers.find(easy);
    if (found == transfers.end()) return;
    // Taken out of the map before the callback runs, so Pending no longer counts it and the
    // callback may start another Get.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers.erase(found);
    CURL* handle = static_cast<CURL*>(easy);
    // The status has to be read while the handle still exists.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &transfer->answer.status);
    curl_multi_remove_handle(Multi(multi), handle);
    curl_easy_cleanup(handle);
    HttpAnswer& answer = transfer->answer;
    // Asked first, since curl itself reports the stopped transfer only as a write error. A
    // transfer that curl completed can still fail on its status: 404 gives the error "status 404".
    if (transfer->tooLarge) answer.error = "answer larger than the limit";
    else if (result != CURLE_OK) answer.error = curl_easy_strerror(static_cast<CURLcode>(result));
    else if (answer.status < 200 || answer.status >= 300) answer.error = "status " + std::to_string(answer.status);
    answer.ok = answer.error.empty();
    if (!answer.ok) answer.body.clear();
    transfer->done(answer);
}

void CurlHttp::Poll() {
    // The loop works on its own map, so a callback whose new Get is refused adds to refused and is
    // answered at the next Poll.
    auto waiting = std::move(refused);
    refused.clear();
    for (auto& [id, entry] : waiting) entry.first(entry.second);
    if (!multi || transfers.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi), &left)) {
        // Both values are read before Finish runs; removing the handle there makes message
        // invalid.
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
}

}  // namespace edgeball
