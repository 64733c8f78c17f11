#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// Notices that the game died during a short check that the server starts, and after such a crash holds some item
// names to a whitelist that the server gives. The check is a flag in the player's settings, set when a check begins
// and cleared five seconds later: still set at the next start, the game ended inside it.
class WebViewCrashDetector : public SingletonComponent<WebViewCrashDetector> {
    TYPE(WebViewCrashDetector, SingletonComponent<WebViewCrashDetector>);

public:
    static constexpr bool DEFAULT_WHITELIST_RESPONSE = true;
    static constexpr float CHECK_DELAY_SECONDS = 5;

    // The pieces between vertical bars, less the first, which names the flag.
    void setWhitelist(std::string_view flag);
    // 0 switches the checks off; a higher index than the last check begun here starts a new cycle.
    void setServerTriggerIndex(int index);
    bool isWhitelisted(std::string_view item) const;
    void setCheckFlag();
    void beginCheck();

    bool IsWhitelistActive() const { return _whitelistActive; }

private:
    void OnFirstFrame() override;
    bool IsCheckDue() const { return !_isDisabledByServer && _localTriggerIndex < _serverTriggerIndex; }
    Routine EndCheck();

    std::optional<std::vector<std::string>> _whiteList;
    int _serverTriggerIndex = -1;
    int _localTriggerIndex = -1;
    bool _whitelistActive = false;
    bool _isDisabledByServer = false;
};

}  // namespace grumm
