#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grumm {

// Logs to the console when nested jobs start, and how long each took in real time.
class JobStackLogger {
public:
    void PushJobStarted(std::string_view jobName);
    // Throws std::out_of_range when no job is open.
    void PopJobFinished();
    // The innermost job's name; empty when there is none.
    std::string PeekTopJob() const;

    static void DebugLog(std::string_view message);

private:
    struct JobTime {
        std::string name;
        double startTime;
    };

    std::vector<JobTime> m_JobTimeStack;
};

}  // namespace grumm
