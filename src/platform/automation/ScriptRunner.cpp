/*
 * Drives the application from text: a line becomes pushed input events, frames, a scene change, a
 * property write, a dump or a picture. Run hands lines to RunLine, which splits them into words,
 * checks their number and form, acts, and reports trouble through problem and a false result.
 * Pointer commands push an event and then run a frame through Frames, so a tap has been played out
 * before the next line is read. The first failure ends the script with 1; quit ends it with 0.
 */
#include "platform/automation/ScriptRunner.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Application.h"

namespace edgeball {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// True only when the whole word is a finite number. "12px" fails because parsing stops after 2 of
// 4 characters, "nan" and "inf" parse but are turned down, and what stof throws for no digits or a
// value out of range becomes false.
bool ToFloat(const std::string& s, float& value) {
    try {
        std::size_t used = 0;
        value = std::stof(s, &used);
        return used == s.size() && std::isfinite(value);
    } catch (...) {
        return false;
    }
}

// Same rule for whole numbers: "12.5" fails because parsing stops at the dot. value may have been
// written even when the result is false.
bool ToLong(const std::string& s, long& value) {
    try {
        std::size_t used = 0;
        value = std::stol(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ToPoint(const std::vector<std::string>& w, std::size_t at, Vec2& p) {
    return w.size() > at + 1 && ToFloat(w[at], p.x) && ToFloat(w[at + 1], p.y);
}

// Everything after the first `skip` words of a line, as written.
std::string Rest(const std::string& line, int skip) {
    // For "text  two  words" with one word to skip, pos goes 0, 4, 6 and the result is "two
    // words", inner blanks kept. A line that ends before that gives an empty string.
    std::size_t pos = 0;
    for (int i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string{} : line.substr(pos);
}

InputEvent Pointer(InputEvent::Kind kind, Vec2 p) {
    InputEvent e{kind, p, 0, {}, {}};
    return e;
}

}  // namespace

void ScriptRunner::Frames(long count) {
    // The quit request is looked at before each frame, so a long count ends early, and once it is
    // set later commands run no frames.
    for (long i = 0; i < count && !app.QuitRequested(); ++i) app.RunFrame(app.FrameTime());
}

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        // getline leaves the carriage return of a Windows line end. Words would drop it as a
        // blank, but Rest would keep it at the end of a text or a property value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string problem;
        const bool ran = RunLine(line, problem);
        // The next line may be long in coming (a driver thinking, a pipe left open): what the
        // line changed is saved now, not at a frame that may never run.
        app.FlushProfile();
        if (!ran) {
            err << "script line " << number << ": " << problem << "\n";
            return 1;
        }
        // Not a failure: the lines after quit stay unread and the result is 0.
        if (quitSeen) break;
    }
    return 0;
}

bool ScriptRunner::RunLine(const std::string& line, std::string& problem) {
    std::vector<std::string> w = Words(line);
    // Words yields no empty word, so w[0][0] exists once w has an entry. Blanks before the # do
    // not matter.
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& cmd = w[0];
    World& world = app.world();
    auto fail = [&](const std::string& why) { problem = why + ": '" + line + "'"; return false; };
    Vec2 a, b;
    long n = 0;
    float f = 0;

    if (cmd == "frames") {
        if (w.size() != 2 || !ToLong(w[1], n) || n < 0) return fail("frames needs a count");
        Frames(n);
    } else if (cmd == "seconds") {
        if (w.size() != 2 || !ToFloat(w[1], f) || f < 0) return fail("seconds needs a duration");
        // Part of a frame counts as a whole one: 0.02 s at 1/60 s a frame is 1.2, so 2 frames run.
        // The small subtraction absorbs rounding, as 1 s may divide to a hair above 60 and would
        // then run 61.
        Frames(static_cast<long>(std::ceil(f / app.FrameTime() - 1e-4f)));
    } else if (cmd == "scene") {
        if (w.size() != 2) return fail("scene needs a name");
        if (!world.LoadScene(w[1])) return fail("unknown scene");
        Frames(1);
    } else if (cmd == "tap") {
        if (w.size() != 3 || !ToPoint(w, 1, a)) return fail("tap needs X Y");
        // Press and release get a frame each, so the pointer is down for one whole frame, unlike
        // in click.
        world.input.Push(Pointer(InputEvent::Kind::PointerDown, a));
        Frames(1);
        world.input.Push(Pointer(InputEvent::Kind::PointerUp, a));
        Frames(1);
    } else if (cmd == "click") {
        // Press and release in one frame, as a quick mouse click often arrives.
        if (w.size() != 3 || !ToPoint(w, 1, a)) return fail("click needs X Y");
        world.input.Push(Pointer(InputEvent::Kind::PointerDown, a));
        world.input.Push(Pointer(InputEvent::Kind::PointerUp, a));
        Frames(1);
    } else if (cmd == "swipe") {
        if (w.size() != 5 || !ToPoint(w, 1, a) || !ToPoint(w, 3, b)) return fail("swipe needs X1 Y1 X2 Y2");
        world.input.Push(Pointer(InputEvent::Kind::PointerDown, a));
        Frames(1);
        // The midpoint gives the drag a step of its own: from 100 400 to 300 400 the pointer
        // passes 200 400, and the release is at the end point.
        world.input.Push(Pointer(InputEvent::Kind::PointerMove, Lerp(a, b, 0.5f)));
        Frames(1);
        world.input.Push(Pointer(InputEvent::Kind::PointerUp, b));
        Frames(1);
    } else if (cmd == "press" || cmd == "release") {
        if (w.size() != 3 || !ToPoint(w, 1, a)) return fail(cmd + " needs X Y");
        world.input.Push(Pointer(cmd == "press" ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, a));
        Frames(1);
    } else if (cmd == "key") {
        if (w.size() != 2) return fail("key needs a name");
        world.input.Push(InputEvent{InputEvent::Kind::KeyDown, {}, 0, w[1], {}});
        Frames(1);
        world.input.Push(InputEvent{InputEvent::Kind::KeyUp, {}, 0, w[1], {}});
    } else if (cmd == "text") {
        std::string typed = Rest(line, 1);
        if (typed.empty()) return fail("text needs a string");
        world.input.Push(InputEvent{InputEvent::Kind::Text, {}, 0, {}, typed});
        Frames(1);
    } else if (cmd == "call") {
        if (w.size() < 2 || w.size() > 3) return fail("call needs Manager.Operation [INT]");
        if (w.size() == 3 && !ToLong(w[2], n)) return fail("call takes an integer argument");
        // Without an argument n is still 0, and that is what the operation receives.
        if (!world.operations.Call(w[1], static_cast<int>(n))) return fail("no such operation");
    } else if (cmd == "set") {
        if (w.size() < 3) return fail("set needs PROPERTY VALUE");
        if (!app.setProperty || !app.setProperty(w[1], Rest(line, 2))) return fail("unknown property or bad value");
    } else if (cmd == "dump") {
        if (w.size() != 1) return fail("dump takes nothing");
        // Bytes that are not valid UTF-8 become replacement characters; the default handler would
        // throw on them. The -1 keeps a dump on one line, so a reader can take it line by line.
        out << app.Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        // A driver at the other end of a pipe may wait for this line before it sends the next
        // command.
        out.flush();
    } else if (cmd == "screenshot") {
        if (w.size() != 2) return fail("screenshot needs a path");
        if (!app.Screenshot(w[1])) return fail("screenshot failed");
    } else if (cmd == "quit") {
        if (w.size() != 1) return fail("quit takes nothing");
        // The flag ends the reading in Run; the request below ends the frames.
        quitSeen = true;
        app.RequestQuit();
    } else {
        return fail("unknown command");
    }
    return true;
}

}  // namespace edgeball
