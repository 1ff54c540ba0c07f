#pragma once
// Answers a native stand-in has decided on, posted to the bridge when their
// frame comes: never in the frame of the command, at the earliest the next.
#include <cstdint>
#include <string>
#include <vector>

class PendingAnswers {
public:
    void Add(std::string operation, std::string text, int delayFrames = 1);
    // Posts every answer that is due now.
    void PostDue();
    bool Empty() const { return pending.empty(); }

private:
    struct Answer {
        std::string operation, text;
        int64_t dueFrame;
    };
    std::vector<Answer> pending;
};
