#pragma once

#include "profile/settings/CloudTypes.h"

namespace grumm {

// The device's copy of a cloud document. Times are epoch milliseconds.
struct LocalDocumentState {
    static constexpr int64_t kNever = -1;

    // Compact JSON in which each value carries its exact type.
    std::string Serialise() const;
    // Nothing when the text does not read as one.
    static std::optional<LocalDocumentState> Deserialise(std::string_view text);

    bool HasLocalChanges() const { return lastSyncTime < lastSaveTime; }

    std::vector<std::string> changedKeys;  // since the last synchronisation, in the order of their first change
    std::string name;
    CloudContent content = std::make_shared<TessNetClient::WireMap>();
    int64_t lastSyncTime = kNever;  // the server's stamp on the version last adopted or uploaded
    int64_t lastSaveTime = 0;       // the device's time of the last change
    int dataStructureVersion = 0;
};

}  // namespace grumm
