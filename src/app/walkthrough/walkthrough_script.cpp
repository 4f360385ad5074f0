/*
 * Turns the text of a walkthrough into a list of steps, at most one per line. Each line is split
 * into words, the first word picks a branch, and that branch checks the number of words and fills
 * in the fields its kind of step uses. Small helpers check numbers, waits, screen points and file
 * names on the way. A bad line throws WalkthroughSyntaxError with the file and line in front, so
 * the caller gets the complete list or none of it. Object paths are not looked up here, only when
 * a step is played.
 */
#include "app/walkthrough/walkthrough_script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace app {
namespace {

// Splits a line into words; a word in double quotes may hold spaces (\" and \\ escape).
std::vector<std::string> Words(const std::string& line, const std::string& where) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string w;
        // A quote opens a quoted word only at a word's start; in the middle of a bare word it is
        // an ordinary character. The closing quote ends the word, so "a"b gives the two words a
        // and b.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // \n gives a line break and any other escaped character stands for itself. A
                // backslash at the very end of the line has nothing to escape, and the text is
                // then reported as not closed.
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    w += e == 'n' ? '\n' : e;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) throw WalkthroughSyntaxError(where + ": a quoted text is not closed");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        // An empty quoted word is kept, so a step can expect an empty text and still have the
        // right number of words.
        out.push_back(w);
    }
    return out;
}

// The longest wait a step may ask for: an hour of game time.
constexpr double kMaxWaitSeconds = 3600;
// 216000 frames, which is the same hour at 60 frames a second.
constexpr long kMaxWaitFrames = 3600L * 60;

// A finite decimal number; negative only where `signedOk` (screen points off the screen).
double Number(const std::string& s, const std::string& where, bool signedOk = false) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so p must have reached the end:
    // "1.5s" is refused. It also reads "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        throw WalkthroughSyntaxError(where + ": \"" + s + "\" is not a number");
    if (v < 0 && !signedOk) throw WalkthroughSyntaxError(where + ": \"" + s + "\" is below 0");
    return v;
}

// Seconds may have a fraction; frames are read as a whole number, so "2.5" stops at the point and
// is refused.
double Wait(const std::string& amount, bool frames, const std::string& where) {
    if (!frames) {
        double seconds = Number(amount, where);
        if (seconds > kMaxWaitSeconds)
            throw WalkthroughSyntaxError(where + ": a wait is at most " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
                                         " seconds");
        return seconds;
    }
    long count = 0;
    auto [p, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), count);
    // Tested before the general check, so that a count too big for a long gets the message about
    // the limit. 216000 passes and 216001 does not.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && count > kMaxWaitFrames))
        throw WalkthroughSyntaxError(where + ": a wait is at most " + std::to_string(kMaxWaitFrames) + " frames");
    if (ec != std::errc() || p != amount.data() + amount.size() || count < 0)
        throw WalkthroughSyntaxError(where + ": \"" + amount + "\" is not a whole number of frames");
    // A double holds every whole number in this range exactly, so the runner gets the same count
    // when it casts back.
    return static_cast<double>(count);
}

// A word starting with @ is a screen point; anything else is kept unchanged as an object path.
StepTarget Target(const std::string& w, const std::string& where) {
    StepTarget t;
    if (!w.empty() && w[0] == '@') {
        auto comma = w.find(',');
        if (comma == std::string::npos) throw WalkthroughSyntaxError(where + ": a point is @x,y");
        // In "@120,-40" the comma is at 4, so x is the 3 characters after the @ and y is the rest.
        // A third coordinate would stay in the y text, which Number refuses.
        t.point = engine::Vector2{static_cast<float>(Number(w.substr(1, comma - 1), where, true)),
                                  static_cast<float>(Number(w.substr(comma + 1), where, true))};
    } else {
        t.path = w;
    }
    return t;
}

// A file expectation reads only inside the data folder: a relative path without "..".
std::string DataFileName(const std::string& name, const std::string& where) {
    const std::filesystem::path path(name);
    bool inside = !name.empty() && path.is_relative() && !path.has_root_name() && !path.has_root_directory();
    // Any ".." is refused, even in "a/../b", which would end up inside again. "saves/slot.json"
    // passes. The runner appends the name to the data folder's path.
    for (const auto& part : path) inside = inside && part != "..";
    if (!inside) throw WalkthroughSyntaxError(where + ": \"" + name + "\" is not a file inside the data folder");
    return name;
}

}  // namespace

// A point wins over the path and is written in the same @x,y form that Target reads.
std::string StepTarget::ToString() const {
    if (!point) return path;
    std::ostringstream s;
    s << "@" << point->x << "," << point->y;
    return s.str();
}

std::vector<WalkthroughStep> ParseWalkthrough(const std::string& text, const std::string& file) {
    using K = WalkthroughStep::Kind;
    std::vector<WalkthroughStep> steps;
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);  // a byte-order mark is no step
    std::istringstream in{std::string(body)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the numbers in messages match the file.
        ++number;
        // getline removes only the \n, so a file with Windows line ends would otherwise carry \r
        // into the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string where = file + ":" + std::to_string(number);
        auto w = Words(line, where);
        // The order matters: w[0] exists only when there are words. An empty quoted first word is
        // no comment and ends as an unknown step.
        if (w.empty() || w[0][0] == '#') continue;
        // n counts the verb as well. A path with spaces needs quotes, or its pieces count as extra
        // words.
        auto need = [&](size_t n, const char* form) {
            if (w.size() != n) throw WalkthroughSyntaxError(where + ": expected \"" + form + "\"");
        };
        WalkthroughStep s;
        s.line = number;
        s.source = line;
        const std::string& verb = w[0];
        if (verb == "click" || verb == "press" || verb == "drag" || verb == "release") {
            need(2, "click|press|drag|release PATH or @x,y");
            s.kind = verb == "click" ? K::Click : verb == "press" ? K::Press : verb == "drag" ? K::Drag : K::Release;
            s.target = Target(w[1], where);
        } else if (verb == "wait") {
            need(3, "wait N seconds|frames");
            // The kind must be set before the amount is read, because it tells Wait which unit and
            // limit apply.
            if (w[2] == "s" || w[2] == "second" || w[2] == "seconds") s.kind = K::WaitSeconds;
            else if (w[2] == "frame" || w[2] == "frames") s.kind = K::WaitFrames;
            else throw WalkthroughSyntaxError(where + ": wait takes seconds or frames");
            s.amount = Wait(w[1], s.kind == K::WaitFrames, where);
        } else if (verb == "back") {
            need(1, "back");
            s.kind = K::Back;
        } else if (verb == "screenshot") {
            need(2, "screenshot FILE.png");
            s.kind = K::Screenshot;
            s.value = w[1];
        } else if (verb == "expect") {
            if (w.size() < 2) throw WalkthroughSyntaxError(where + ": expect what?");
            const std::string& what = w[1];
            if (what == "scene") {
                need(3, "expect scene NAME");
                s.kind = K::ExpectScene;
                s.name = w[2];
            } else if (what == "active" || what == "inactive" || what == "visible" || what == "hidden" ||
                       what == "absent") {
                need(3, "expect active|inactive|visible|hidden|absent PATH");
                s.kind = what == "active" ? K::ExpectActive : what == "inactive" ? K::ExpectInactive
                         : what == "visible" ? K::ExpectVisible : what == "hidden" ? K::ExpectHidden
                         : K::ExpectAbsent;
                // Taken as a path without Target, since these expectations examine an object;
                // "@1,2" here would be looked up as a name.
                s.target.path = w[2];
            } else if (what == "text") {
                need(4, "expect text PATH \"TEXT\"");
                s.kind = K::ExpectText;
                s.target.path = w[2];
                s.value = w[3];
            } else if (what == "variable") {
                need(5, "expect variable PATH NAME VALUE");
                s.kind = K::ExpectVariable;
                s.target.path = w[2];
                s.name = w[3];
                s.value = w[4];
            } else if (what == "above") {
                need(4, "expect above PATH LOWER");
                s.kind = K::ExpectAbove;
                s.target.path = w[2];
                // The name field holds the lower object's path here, and the runner looks it up as
                // one.
                s.name = w[3];
            } else if (what == "file") {
                // Only five words make the "contains" form. With four, as in: expect file a.txt
                // contains, the word "contains" is itself the whole expected content.
                if (w.size() == 5 && w[3] == "contains") {
                    s.kind = K::ExpectFileContains;
                    s.value = w[4];
                } else {
                    need(4, "expect file NAME \"CONTENT\" (or: expect file NAME contains \"TEXT\")");
                    s.kind = K::ExpectFile;
                    s.value = w[3];
                }
                s.name = DataFileName(w[2], where);
            } else if (what == "log") {
                need(3, "expect log \"TEXT\"");
                s.kind = K::ExpectLog;
                s.value = w[2];
            } else if (what == "no" && w.size() >= 3 && w[2] == "log") {
                // The size is checked before w[2] is read; a bare "expect no" falls through to the
                // error at the end.
                need(4, "expect no log \"TEXT\"");
                s.kind = K::ExpectNoLog;
                s.value = w[3];
            } else if (what == "quit") {
                need(2, "expect quit");
                s.kind = K::ExpectQuit;
            } else {
                throw WalkthroughSyntaxError(where + ": cannot expect \"" + what + "\"");
            }
        } else {
            throw WalkthroughSyntaxError(where + ": unknown step \"" + verb + "\"");
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

}  // namespace app
