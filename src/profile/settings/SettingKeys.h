#pragma once

#include <string_view>

// The settings that the store keeps for itself.
namespace grumm {

inline constexpr std::string_view kAccountVersionKey = "AccountVersion";
inline constexpr std::string_view kPreviousServerKey = "User.PreviousServer";
// Present from the moment a downloaded document is adopted until it has been copied over the settings.
inline constexpr std::string_view kUnappliedDownloadKey = "User.UnappliedDownload";

}  // namespace grumm
