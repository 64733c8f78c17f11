/*
 * Serves the data-editing tool by making new items and fronts with a fresh id, and by writing the
 * one-line titles of collapsed records.
 */
#include "TessNet/wire/Store/Core.h"

#include <fmt/format.h>

namespace TessNetClient::Store::Core {

Shared<StoreItem> StoreItem::OnInstanceAddedToTessNetEditor(const std::function<int()>& getUniqueId)
{
    auto item = std::make_shared<StoreItem>();
    // The id comes from the caller, which alone can keep it unique. An empty function throws here,
    // before any item is returned.
    item->ItemId = getUniqueId();
    return item;
}

std::string StoreItem::GetHeaderTextForCollapsedItem(const StoreItem& item)
{
    // An item named Cap with id 12 reads: StoreItem 'Cap' (#12).
    return fmt::format("StoreItem '{}' (#{})", item.Name, item.ItemId);
}

Shared<StoreFront> StoreFront::OnInstanceAddedToTessNetEditor(const std::function<int()>& getUniqueId)
{
    auto front = std::make_shared<StoreFront>();
    front->StoreFrontId = getUniqueId();
    return front;
}

std::string StoreFront::GetHeaderTextForCollapsedItem(const StoreFront& front)
{
    return fmt::format("StoreFront '{}' (#{})", front.Name, front.StoreFrontId);
}

}  // namespace TessNetClient::Store::Core
