#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// Reports how long the player stayed away between two play sessions, as a bucket of time. A return within the
// minimum interval is not a new session, so the next one is still measured from the last that counted.
class LastPlayedHelper : public SingletonComponent<LastPlayedHelper> {
    TYPE(LastPlayedHelper, SingletonComponent<LastPlayedHelper>);

public:
    // "Within 12 Hours", "Within 1 Days" to "Within 7 Days", or "Greater than 1 Week".
    static std::string Bucket(int minutes);

private:
    void OnFirstFrame() override { StartCheck(); }
    void OnPause(bool paused) override;
    void StartCheck();
    Routine Check();

    int m_MinimumIntervalMinutes = 5;
    bool m_LogActive = false;
};

}  // namespace grumm
