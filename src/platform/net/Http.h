#pragma once
// GET requests for small texts, answered on the main loop: Poll() once per frame delivers
// every finished request to its callback. Nothing blocks.
#include <cstddef>
#include <functional>
#include <string>

namespace edgeball {

struct HttpAnswer {
    bool ok = false;          // a 2xx answer whose body arrived whole
    long status = 0;          // the HTTP status, 0 when no answer came
    std::string body;
    std::string error;        // why it failed, for the log
};

class Http {
public:
    using Callback = std::function<void(const HttpAnswer&)>;
    virtual ~Http() = default;
    // Starts a GET; the callback runs from a later Poll(), never from inside Get().
    virtual void Get(const std::string& url, Callback done) = 0;
    // Moves transfers on and delivers the finished ones.
    virtual void Poll() = 0;
    // Requests started and not yet delivered.
    virtual std::size_t Pending() const = 0;
};

// Only http and https addresses are fetched.
bool IsFetchableUrl(const std::string& url);

}  // namespace edgeball
