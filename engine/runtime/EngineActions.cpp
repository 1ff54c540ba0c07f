/*
 * Adds the engine's own script actions, each as a pair of functions: a check that returns a usage
 * message or nothing, and a run that does the work. The run functions parse the arguments again
 * and dereference the result unchecked, so they rely on their check having passed. UI actions turn
 * a node path into a screen point first, and then, like the pointer actions, inject mouse events
 * into the input system. A click also queues its release in the list that Application's frame loop
 * empties.
 */
#include "engine/runtime/EngineActions.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/ParseNumber.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

namespace {

std::optional<std::string> CheckCount(const ScriptLine& l, size_t count, const char* usage) {
    if (l.args.size() != count) return std::string("usage: FRAME ") + usage;
    return std::nullopt;
}

// Pointer positions far off any screen only reach integer overflow on their way to device events.
constexpr float MaxPixel = 1e6f;

// Limits the magnitude on both sides: 1000000 passes, while 1000001 and -2000000 give nothing,
// just like a word that is not a number.
std::optional<float> Pixel(const std::string& word) {
    auto v = ParseNumber<float>(word);
    if (!v || std::abs(*v) > MaxPixel) return std::nullopt;
    return v;
}

std::optional<std::string> CheckPoint(const ScriptLine& l, const char* usage) {
    // The count comes first, because the next line indexes both arguments.
    if (auto bad = CheckCount(l, 2, usage)) return bad;
    if (!Pixel(l.args[0]) || !Pixel(l.args[1]))
        return std::string("usage: FRAME ") + usage + " (X, Y: pixels within +-1000000)";
    return std::nullopt;
}

// Valid only for a line that CheckPoint accepted; otherwise the dereference has no value behind
// it.
glm::vec2 Point(const ScriptLine& l) {
    return {*Pixel(l.args[0]), *Pixel(l.args[1])};
}

// Looks the node up when the action runs, not when the script loads, so a path may name a node
// that is created later. A failed lookup logs a warning and the action does nothing, but the
// script goes on.
std::optional<glm::vec2> UiCentre(Engine& engine, const std::string& path) {
    Node* node = engine.world.Find(path);
    if (!node) {
        Log::Warning("Script: no active node at " + path);
        return std::nullopt;
    }
    auto centre = ui::ScreenCenterOf(*node);
    if (!centre) Log::Warning("Script: " + path + " is not a UI node on screen");
    return centre;
}

}  // namespace

void AddEngineActions(ScriptActions& actions, Engine& engine, InputSystem& input,
                      PendingReleases& pendingReleases) {
    // UI actions go through the normal input path, so blocking layers still apply.
    // A click is a press in its frame and a release at the start of the next.
    auto checkPath = [](const char* usage) {
        // Captures the pointer, not the text, so usage must outlive the action; the callers pass
        // string literals.
        return [usage](const ScriptLine& l) -> std::optional<std::string> {
            if (l.rest.empty()) return std::string("usage: FRAME ") + usage;
            return std::nullopt;
        };
    };
    actions.Add("click", {checkPath("click PATH"), [&](const ScriptLine& l) {
                              if (auto p = UiCentre(engine, l.rest)) {
                                  input.InjectPointerDown(*p, PointerKind::Mouse);
                                  // Application releases what is due before it runs the script's
                                  // frame, so an entry queued here cannot go out in the same frame
                                  // as its press. The point is stored, so the release lands where
                                  // the press did even if the node has moved or gone by then.
                                  pendingReleases.push_back({engine.time.FrameCount() + 1, *p});
                              }
                          }});
    // Queues no release, unlike click: the script must end the press itself with release or
    // pointer-up, which lets it hold or drag.
    actions.Add("press", {checkPath("press PATH"), [&](const ScriptLine& l) {
                              if (auto p = UiCentre(engine, l.rest))
                                  input.InjectPointerDown(*p, PointerKind::Mouse);
                          }});
    actions.Add("release", {checkPath("release PATH"), [&](const ScriptLine& l) {
                                // Uses the node's centre at this moment, which may differ from
                                // where the press landed. Naming another node here ends a drag on
                                // it.
                                if (auto p = UiCentre(engine, l.rest))
                                    input.InjectPointerUp(*p, PointerKind::Mouse);
                            }});
    // Pointer actions act as the mouse, which is also the one finger on desktop.
    actions.Add("pointer-down",
                {[](const ScriptLine& l) { return CheckPoint(l, "pointer-down X Y"); },
                 [&](const ScriptLine& l) { input.InjectPointerDown(Point(l), PointerKind::Mouse); }});
    actions.Add("pointer-move",
                {[](const ScriptLine& l) { return CheckPoint(l, "pointer-move X Y"); },
                 [&](const ScriptLine& l) { input.InjectPointerMove(Point(l), PointerKind::Mouse); }});
    actions.Add("pointer-up",
                {[](const ScriptLine& l) { return CheckPoint(l, "pointer-up X Y"); },
                 [&](const ScriptLine& l) { input.InjectPointerUp(Point(l), PointerKind::Mouse); }});
    actions.Add("key-down", {[](const ScriptLine& l) { return CheckCount(l, 1, "key-down NAME"); },
                             [&](const ScriptLine& l) {
                                 // Key names are not checked at load, only their number; an
                                 // unknown name shows up as this warning when the line runs.
                                 if (!input.InjectKeyDown(l.args[0]))
                                     Log::Warning("Unknown key " + l.args[0]);
                             }});
    actions.Add("key-up", {[](const ScriptLine& l) { return CheckCount(l, 1, "key-up NAME"); },
                           [&](const ScriptLine& l) {
                               if (!input.InjectKeyUp(l.args[0])) Log::Warning("Unknown key " + l.args[0]);
                           }});
    actions.Add("axis", {[](const ScriptLine& l) -> std::optional<std::string> {
                             // Only the value is validated; the axis name is passed on as written.
                             if (l.args.size() != 2 || !ParseNumber<float>(l.args[1]))
                                 return "usage: FRAME axis NAME VALUE";
                             return std::nullopt;
                         },
                         [&](const ScriptLine& l) {
                             input.SetAxisOverride(l.args[0], *ParseNumber<float>(l.args[1]));
                         }});
    // Ends the run with exit code 0. Application tests the request at the top of its loop, so the
    // frame in which this runs is still completed.
    actions.Add("quit", {[](const ScriptLine& l) -> std::optional<std::string> {
                             if (!l.args.empty()) return "quit takes no arguments";
                             return std::nullopt;
                         },
                         [&](const ScriptLine&) { engine.RequestQuit(0); }});
}

}  // namespace engine
