#pragma once
// The automation interface: a script of one command per line that drives the game the
// way a player would (pointer, keys, text) and reads its state back (dump).
//
//   frames N | seconds S | scene NAME
//   tap X Y | click X Y | swipe X1 Y1 X2 Y2 | press X Y | release X Y   (logical 1080 x 1920 pixels;
//   click presses and releases in one frame)
//   key NAME | text STRING | call Manager.Operation [INT] | set PROPERTY VALUE
//   dump | screenshot PATH | quit
//
// Blank lines and lines starting with '#' are skipped.
#include <iosfwd>
#include <string>

namespace edgeball {

class Application;

class ScriptRunner {
public:
    ScriptRunner(Application& application, std::ostream& output, std::ostream& errors)
        : app(application), out(output), err(errors) {}
    // Runs the whole script; 0 when every line ran, 1 at the first malformed or failed
    // line (reported with its number on `err`).
    int Run(std::istream& script);
    // Runs one line; false when it is malformed or fails.
    bool RunLine(const std::string& line, std::string& problem);
    bool QuitSeen() const { return quitSeen; }

private:
    void Frames(long count);
    Application& app;
    std::ostream& out;
    std::ostream& err;
    bool quitSeen = false;
};

}  // namespace edgeball
