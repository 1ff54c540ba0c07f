#pragma once
// One key or button: held now, and whether it went down or up in this frame.
// A press and a release in the same frame read as down and up, not held.
namespace engine {

struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;

    // Repeats of a held key are not new presses.
    void Press() {
        if (held) return;
        held = true;
        down = true;
    }
    void Release() {
        if (!held) return;
        held = false;
        up = true;
    }
    void ClearEdges() {
        down = false;
        up = false;
    }
};

}  // namespace engine
