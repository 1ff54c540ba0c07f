#pragma once
// Base of every in-game view on the panel stack. A panel's root node may carry
// a visibility group; entering shows it and lets it take pointer input,
// exiting hides it and lets input pass through, while the node stays active.
#include "app/base/ViewBase.h"

class APanelViewBase : public ViewBase {
public:
    int MinDepth() const { return minDepth; }
    void SetMinDepth(int value) { minDepth = value; }

    virtual void OnEnter();
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnExit();
    virtual void SetLanguage() {}
    virtual void SetSize() {}

    // The click sound of the in-game panels.
    void PlayerOnClickAudio();

private:
    int minDepth = 0;
};
