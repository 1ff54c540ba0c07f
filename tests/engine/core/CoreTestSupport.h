#pragma once
// Shared helpers of the core tests: a component that records every handler
// it receives, and a log capture.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

namespace coretest {

// Appends "<name>.<Handler>" for every handler to a shared journal.
class Recorder : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string name = "r";
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        Note("FixedUpdate");
    }
    void LateUpdate() override {
        ++lateUpdates;
        Note("LateUpdate");
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(name + "." + what);
    }
};

// A component with no ticks at all: never in a tick list.
class Quiet : public engine::Component {};

using LogCapture = testsupport::LogCapture;

inline void RunFrames(engine::Engine& e, int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i)
        e.RunFrame(dt);
}

}  // namespace coretest
