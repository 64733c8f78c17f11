/*
 * Holds the newest 100 events in one queue for the whole program; when it is full, the front goes
 * before another is added.
 */
#include "services/metrics/AnalyticsSink.h"

namespace grumm {

namespace {

constexpr size_t kRemembered = 100;

Static<std::deque<AnalyticsSink::CustomEvent>> s_Recent;

}  // namespace

void AnalyticsSink::Send(CustomEvent event)
{
    if (s_Recent->size() == kRemembered)
        s_Recent->pop_front();
    s_Recent->push_back(std::move(event));
}

const std::deque<AnalyticsSink::CustomEvent>& AnalyticsSink::Recent()
{
    return *s_Recent;
}

}  // namespace grumm
