#pragma once

#include "Prelude.h"
#include "TessNet/wire/Store/Core.h"

namespace grumm {

using TessNetClient::Store::Core::StoreFront;
using TessNetClient::Store::Core::StoreItem;
using StoreFrontPtr = std::shared_ptr<StoreFront>;
using StoreItemPtr = std::shared_ptr<StoreItem>;

// The catalogue. It never copies an item, for discounts change them in place. A look-up gives the first match, or null.
class StoreManagerBase : public Component {
    TYPE(StoreManagerBase, Component);

public:
    // Replaces the catalogue. Entries that could not be read are dropped, so that no front or item is null, and so is
    // each item whose numbers lie outside their ranges (CatalogueCheck), with an error line.
    virtual void Init(std::vector<StoreFrontPtr> fronts);
    bool IsInitialized() const { return m_IsInitialized; }
    const std::vector<StoreFrontPtr>& StoreFrontList() const { return m_StoreFronts; }

    StoreFrontPtr GetStoreFront(std::string_view name) const;
    StoreFrontPtr GetStoreFront(int frontId) const;
    StoreFrontPtr GetStoreFrontByItemId(int itemId) const;
    StoreItemPtr GetStoreItem(std::string_view name) const;
    StoreItemPtr GetStoreItem(int itemId) const { return GetStoreItem(itemId, GetStoreFrontByItemId(itemId)); }
    static StoreItemPtr GetStoreItem(std::string_view name, const StoreFrontPtr& front);
    static StoreItemPtr GetStoreItem(int itemId, const StoreFrontPtr& front);
    // -1 when it is not there.
    static int GetStoreItemIndex(int itemId, const StoreFrontPtr& front);

    // Logs an error for each repeated id, and if asked for each name that is repeated within a front.
    static void CheckForDuplicatesIds(std::span<const StoreFrontPtr> fronts, bool checkNames);

private:
    std::vector<StoreFrontPtr> m_StoreFronts;
    bool m_IsInitialized = false;
};

}  // namespace grumm
