/*
 * Starts browser fetches and queues their answers until the owner polls. Get hands a
 * heap-allocated request to the fetch, Deliver takes it back when either handler fires and moves
 * the answer into the inbox, and Poll runs the waiting callbacks. A refused address joins the same
 * queue, so its callback does not run inside Get either.
 */
#include "platform/web/FetchHttp.h"

#include <cstring>

#include <emscripten/fetch.h>

namespace edgeball {

namespace {

// Owned by the browser's fetch until its callback runs.
struct Request {
    std::weak_ptr<FetchHttp::Inbox> inbox;
    Http::Callback done;
};

void Deliver(emscripten_fetch_t* fetch, bool succeeded) {
    std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
    HttpAnswer answer;
    answer.status = fetch->status;
    answer.ok = succeeded && fetch->status >= 200 && fetch->status < 300;
    if (answer.ok && fetch->data) answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    if (!answer.ok) {
        answer.error = fetch->status == 0 ? "no answer (offline, or the server does not allow this page)"
                                          : "HTTP status " + std::to_string(fetch->status);
    }
    // Closing frees the fetch with its data and status, so both are read before this.
    emscripten_fetch_close(fetch);
    // Fails once the FetchHttp is gone; the answer is then dropped and its callback never runs.
    if (auto box = request->inbox.lock()) {
        --box->inFlight;
        box->finished.emplace_back(std::move(request->done), std::move(answer));
    }
}

void OnSuccess(emscripten_fetch_t* fetch) { Deliver(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Deliver(fetch, false); }

}  // namespace

FetchHttp::FetchHttp() : inbox(std::make_shared<Inbox>()) {}

FetchHttp::~FetchHttp() = default;

void FetchHttp::Get(const std::string& url, Callback done) {
    if (!IsFetchableUrl(url)) {
        HttpAnswer refused;
        refused.error = "not an http or https address";
        inbox->finished.emplace_back(std::move(done), std::move(refused));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.userData = new Request{inbox, std::move(done)};
    ++inbox->inFlight;
    emscripten_fetch(&attr, url.c_str());
}

void FetchHttp::Poll() {
    // The queue is emptied before the callbacks run, since one may call Get, and a refused address
    // would append to the vector being walked.
    auto ready = std::move(inbox->finished);
    inbox->finished.clear();
    for (auto& [done, answer] : ready) {
        if (done) done(answer);
    }
}

std::size_t FetchHttp::Pending() const { return inbox->inFlight + inbox->finished.size(); }

}  // namespace edgeball
