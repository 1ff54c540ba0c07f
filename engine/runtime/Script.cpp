/*
 * Turns script text into checked lines sorted by frame, then plays them back through a table of
 * named actions. Load reads the file and passes its text to Parse, which stops at the first bad
 * line and returns no script. RunFrame moves the cursor next forward through the sorted lines and
 * never back, so it has to be called with rising frame numbers.
 */
#include "engine/runtime/Script.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/runtime/ParseNumber.h"

namespace engine {

// The pointer refers to the entry inside the map. Adding other actions leaves it valid; adding the
// same name again changes what it points to.
const ScriptActions::Action* ScriptActions::Find(const std::string& name) const {
    auto it = actions.find(name);
    return it == actions.end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptActions::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, action] : actions)
        names.push_back(name);
    return names;
}

namespace {

// Stripping '\r' lets files with Windows line ends parse the same way, since the file is read in
// binary mode.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::optional<Script> Script::Load(const std::filesystem::path& file, const ScriptActions& actions,
                                   std::string& error) {
    // A folder opens like a file on Linux and then reads as nothing at all.
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read the script " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), actions, error);
}

std::optional<Script> Script::Parse(const std::string& text, const std::string& source,
                                    const ScriptActions& actions, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // A '#' starts a comment, except inside the free text of an action.
        std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        std::string frameText, action;
        words >> frameText >> action;
        auto fail = [&](const std::string& why) {
            error = source + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScriptLine entry;
        entry.lineNumber = number;
        // The whole word has to be a number: "12x" is refused, and so are "0" and "-3" by the
        // lower limit.
        auto frame = ParseNumber<int64_t>(frameText);
        if (!frame || *frame < 1) return fail("expected a frame number >= 1, got '" + frameText + "'");
        entry.frame = *frame;
        if (action.empty()) return fail("a frame without an action");
        entry.action = action;
        // The search starts behind the frame number, so an action that looks like part of it is
        // not found too early. In "10 0 a" it starts at index 2, finds "0" at 3 and leaves "a" as
        // rest.
        size_t at = line.find(action, frameText.size());
        entry.rest = Trim(line.substr(at + action.size()));
        std::string word;
        while (words >> word)
            entry.args.push_back(word);
        const ScriptActions::Action* known = actions.Find(action);
        if (!known) return fail("unknown action '" + action + "'");
        // Runs after args and rest are filled, because the check gets the complete line.
        if (known->check) {
            if (auto why = known->check(entry)) return fail(*why);
        }
        script.lines.push_back(std::move(entry));
    }
    // Lines may stand in any frame order in the file. The sort has to be stable so that lines of
    // the same frame keep their file order.
    std::stable_sort(script.lines.begin(), script.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
    return script;
}

// With lines at frames 3, 3 and 7, a call for frame 3 runs the first two and leaves next at 2. If
// the next call is for frame 8, the line for 7 is stepped over without running. An action that is
// no longer in the table is passed over silently.
void Script::RunFrame(int64_t frame, const ScriptActions& actions) {
    while (next < lines.size() && lines[next].frame <= frame) {
        const ScriptLine& line = lines[next++];
        if (line.frame < frame) continue;  // its frame has passed
        if (const ScriptActions::Action* a = actions.Find(line.action)) {
            Log::Info("Script line " + std::to_string(line.lineNumber) + ": " + line.action +
                      (line.rest.empty() ? "" : " " + line.rest));
            if (a->run) a->run(line);
        }
    }
}

}  // namespace engine
