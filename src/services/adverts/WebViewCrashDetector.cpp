/*
 * Compares a trigger index from the server with the one stored at the last check, and runs a check
 * only while the server's is higher. OnFirstFrame has to run first, as it loads the stored index
 * and flag that the other methods build on. beginCheck has to precede setCheckFlag, which levels
 * the two indexes: after that no check is due, and the clearing of the flag would not be
 * scheduled.
 */
#include "services/adverts/WebViewCrashDetector.h"

#include "engine/core/Strings.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"

namespace grumm {

DESCRIBE(WebViewCrashDetector) {}

void WebViewCrashDetector::OnFirstFrame()
{
    GetObject().KeepOnLoad();
    User& settings = *User::Instance();
    _localTriggerIndex = settings.Get(keys::kWebViewTriggerIndex);
    Log::Info(Format("WebViewCrashDetector: LocalTriggerIndex is {0}", _localTriggerIndex));
    if (!settings.Has(keys::kWebViewCrashCheck)) {
        Log::Info(
            "WebViewCrashDetector: Check flag was never set. Must be a clean install/data clear/update from 1.02");
    } else if (settings.Get(keys::kWebViewCrashCheck)) {
        Log::Info("WebViewCrashDetector: Check flag is still set. Crash detected. Hold on to your hats! She's going "
                  "down!");
        _whitelistActive = true;
    } else {
        Log::Info("WebViewCrashDetector: Check flag is deactivated. A crash did not occur during a previous check.");
        _whitelistActive = false;
    }
}

void WebViewCrashDetector::setWhitelist(std::string_view flag)
{
    // "name|a|b" leaves a and b.
    std::vector<std::string> pieces = Split(flag, "|");
    if (!pieces.empty())
        pieces.erase(pieces.begin());
    _whiteList = std::move(pieces);
}

void WebViewCrashDetector::setServerTriggerIndex(int index)
{
    // The stored index is left as it is; only the flag is cleared.
    if (index == 0) {
        _serverTriggerIndex = _localTriggerIndex = 0;
        _isDisabledByServer = true;
        User::Instance()->Set(keys::kWebViewCrashCheck, false);
        return;
    }
    _serverTriggerIndex = index;
    // With 2 stored, a server index of 2 keeps the verdict of this start, while 3 drops it and
    // makes a check due.
    if (_localTriggerIndex >= index)
        return;
    _whitelistActive = false;
    User::Instance()->Set(keys::kWebViewCrashCheck, false);
}

bool WebViewCrashDetector::isWhitelisted(std::string_view item) const
{
    if (_isDisabledByServer || !_whitelistActive || !_whiteList)
        return DEFAULT_WHITELIST_RESPONSE;
    // Only the item is lowered, so entries match only if written in lower case.
    return std::ranges::find(*_whiteList, ToLower(item)) != _whiteList->end();
}

void WebViewCrashDetector::setCheckFlag()
{
    if (!IsCheckDue())
        return;
    _localTriggerIndex = _serverTriggerIndex;
    User::Instance()->Set(keys::kWebViewTriggerIndex, int32_t{_localTriggerIndex});
    User::Instance()->Set(keys::kWebViewCrashCheck, true);
}

void WebViewCrashDetector::beginCheck()
{
    if (IsCheckDue())
        StartRoutine(EndCheck(), "EndCheck");
}

Routine WebViewCrashDetector::EndCheck()
{
    // If the game ends during this wait, the flag stays set for the next start to find.
    co_yield Wait::Seconds(CHECK_DELAY_SECONDS);
    User::Instance()->Set(keys::kWebViewCrashCheck, false);
}

}  // namespace grumm
