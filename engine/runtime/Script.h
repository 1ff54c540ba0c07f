#pragma once
// Scripted runs: a text file, one action per line, "FRAME ACTION ARGS...",
// '#' starts a comment. Actions run at the start of their frame (frames are
// numbered from 1), in file order. The engine defines the input actions; the
// game adds its own (for example "native").
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    int64_t frame = 0;
    std::string action;
    std::vector<std::string> args;  // split at blanks
    std::string rest;               // everything after the action, as written (trimmed)
    int lineNumber = 0;
};

class ScriptActions {
public:
    // check returns an error text for bad arguments (at load time); run executes the line.
    struct Action {
        std::function<std::optional<std::string>(const ScriptLine&)> check;
        std::function<void(const ScriptLine&)> run;
    };
    void Add(const std::string& name, Action action) { actions[name] = std::move(action); }
    const Action* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Action> actions;
};

class Script {
public:
    // Parses and checks every line; an error names the file and line.
    static std::optional<Script> Load(const std::filesystem::path& file, const ScriptActions& actions,
                                      std::string& error);
    static std::optional<Script> Parse(const std::string& text, const std::string& source,
                                       const ScriptActions& actions, std::string& error);

    // Runs the lines of this frame.
    void RunFrame(int64_t frame, const ScriptActions& actions);
    const std::vector<ScriptLine>& Lines() const { return lines; }

private:
    std::vector<ScriptLine> lines;
    size_t next = 0;
};

}  // namespace engine
