#pragma once
// The predator's breath: a run spends stamina, a walk or a rest wins it back. With the bar empty
// the predator is winded and only walks until a quarter of the bar is back.
class PlayerDataManager;

class PlayerStamina {
public:
    // Twenty seconds of running from a full bar (forty with every upgrade): long enough to reach
    // water, short enough that a long chase has to be paced.
    static constexpr float RunCost = 5.0f;    // stamina per second of running
    static constexpr float Recovery = 10.0f;  // per second of walking or standing
    static constexpr float WalkPush = 0.5f;   // a forward push up to this is a walk
    static constexpr float RecoveredShare = 0.25f;

    // The share of the asked speed the legs give: less than 1 only when a winded predator is
    // pushed beyond a walk.
    float Pace(float forwardPush) const;
    // One frame: forwardPush is the stick's forward value while the predator is on its feet
    // (0 when it stands, eats or is pushed back).
    void Step(float forwardPush, float dt, PlayerDataManager& data);
    bool Winded() const { return winded; }

private:
    bool winded = false;
};
