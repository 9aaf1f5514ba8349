#pragma once
// Http for tests and offline runs: answers come from a table of addresses, delivered at
// the next Poll() like real ones. An address without an answer fails with status 0.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/Http.h"

namespace edgeball {

class ScriptedHttp : public Http {
public:
    void Answer(const std::string& url, HttpAnswer answer) { answers[url] = std::move(answer); }
    void Get(const std::string& url, Callback done) override {
        requested.push_back(url);
        waiting.emplace_back(url, std::move(done));
    }
    void Poll() override {
        auto due = std::move(waiting);
        waiting.clear();
        for (auto& [url, done] : due) {
            auto found = answers.find(url);
            if (found != answers.end()) {
                done(found->second);
            } else {
                HttpAnswer failed;
                failed.error = "no answer for " + url;
                done(failed);
            }
        }
    }
    std::size_t Pending() const override { return waiting.size(); }

    std::vector<std::string> requested;

private:
    std::map<std::string, HttpAnswer> answers;
    std::vector<std::pair<std::string, Callback>> waiting;
};

}  // namespace edgeball
