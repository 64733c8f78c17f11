/*
 * Times nested jobs with a stack: a push records the name and start, and a pop reports the latest
 * one, so jobs must finish in the reverse order of starting.
 */
#include "base/JobStackLogger.h"

#include "Prelude.h"
#include "debugconsole/Starwick.h"

namespace grumm {

void JobStackLogger::PushJobStarted(std::string_view jobName)
{
    DebugLog(Format("Started Job: {0}", jobName));
    m_JobTimeStack.push_back({std::string(jobName), Time::Real()});
}

void JobStackLogger::PopJobFinished()
{
    if (m_JobTimeStack.empty())
        throw std::out_of_range("No job has been started");
    const JobTime& job = m_JobTimeStack.back();
    // An outer job's time includes its inner jobs. The entry is popped only afterwards, since job
    // refers into the stack.
    DebugLog(Format("Finished Job in: {0} Job: {1}", static_cast<float>(Time::Real() - job.startTime), job.name));
    m_JobTimeStack.pop_back();
}

std::string JobStackLogger::PeekTopJob() const
{
    return m_JobTimeStack.empty() ? std::string() : m_JobTimeStack.back().name;
}

void JobStackLogger::DebugLog(std::string_view message)
{
    Starwick::Log(message);
}

}  // namespace grumm
