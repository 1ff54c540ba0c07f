#pragma once
// A timeline of tweens, nested sequences and callbacks. Items are placed at a
// time inside the sequence; the sequence's own time (eased as a whole) drives
// them, so a nested item never updates by itself. Items are added only before
// the sequence starts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Playable.h"

namespace engine::detail {

class SequencePlayable final : public Playable {
public:
    SequencePlayable() = default;

    // Adopts a top-level playable that has not started yet; false (with a
    // warning) for anything else.
    bool Insert(double at, Playable& item);
    bool InsertCallback(double at, std::function<void()> call);
    // End of everything so far: where Append places the next item.
    double Length() const { return length; }
    double LastAppendAt() const { return lastAppendAt; }
    void SetLastAppendAt(double at) { lastAppendAt = at; }
    void ExtendTo(double end);
    bool CanAdd() const;

    double StepDuration() const override;
    bool TargetsAlive() const override;
    bool DependsOn(const Object& target) const override;

protected:
    void Begin() override { cursor = BeforeStart; }
    void Render(float p, int64_t increments, bool playing) override;
    void RenderEndless(double playTime, bool playing) override;

private:
    struct Item {
        double at;
        std::unique_ptr<Playable> playable;  // a tween or sequence, or else
        std::function<void()> call;          // a callback
    };
    static constexpr double BeforeStart = -1.0;

    void AddItem(Item item);
    // Moves every item to sequence time s; callbacks fire only when playing forward.
    void MoveTo(double s, bool playing);

    std::vector<Item> items;  // by start time, in order of adding for equal times
    double length = 0.0;
    double lastAppendAt = 0.0;
    double cursor = BeforeStart;
};

}  // namespace engine::detail
