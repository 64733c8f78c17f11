/*
 * Holds the list of store fronts and answers look-ups by scanning it in order. Init clears the
 * list of null entries before storing it, and the look-ups then dereference fronts and items
 * without testing them. A search of the whole catalogue first finds the front that holds the item,
 * then searches that front again.
 */
#include "store/StoreManagerBase.h"

#include "store/CatalogueCheck.h"

namespace grumm {

namespace {

template <class T, class Test>
std::shared_ptr<T> First(const std::vector<std::shared_ptr<T>>& entries, Test test)
{
    const auto found = std::ranges::find_if(entries, test);
    return found == entries.end() ? nullptr : *found;
}

std::string DescribeRepeat(const StoreItem& first, const StoreItem& repeat)
{
    return Format("First ItemId:{0} Name:{1} Duplicate:{2}", first.ItemId, first.Name, repeat.Name);
}

}  // namespace

DESCRIBE(StoreManagerBase) {}

void StoreManagerBase::Init(std::vector<StoreFrontPtr> fronts)
{
    // Null fronts go first, because the loop below dereferences each front to reach its items.
    std::erase(fronts, nullptr);
    for (const StoreFrontPtr& front : fronts)
        std::erase(front->Items, nullptr);
    CatalogueCheck::LeaveOutUnfitItems(fronts);
    m_StoreFronts = std::move(fronts);
    m_IsInitialized = true;
}

StoreFrontPtr StoreManagerBase::GetStoreFront(std::string_view name) const
{
    return First(m_StoreFronts, [&](const StoreFrontPtr& front) { return front->Name == name; });
}

StoreFrontPtr StoreManagerBase::GetStoreFront(int frontId) const
{
    return First(m_StoreFronts, [&](const StoreFrontPtr& front) { return front->StoreFrontId == frontId; });
}

StoreFrontPtr StoreManagerBase::GetStoreFrontByItemId(int itemId) const
{
    return First(m_StoreFronts, [&](const StoreFrontPtr& front) { return GetStoreItem(itemId, front) != nullptr; });
}

StoreItemPtr StoreManagerBase::GetStoreItem(std::string_view name) const
{
    const auto holdsIt = [&](const StoreFrontPtr& front) { return GetStoreItem(name, front) != nullptr; };
    // If no front holds the name, First gives null, and the overload for one front turns that into
    // a null item.
    return GetStoreItem(name, First(m_StoreFronts, holdsIt));
}

StoreItemPtr StoreManagerBase::GetStoreItem(std::string_view name, const StoreFrontPtr& front)
{
    return front ? First(front->Items, [&](const StoreItemPtr& item) { return item->Name == name; }) : nullptr;
}

StoreItemPtr StoreManagerBase::GetStoreItem(int itemId, const StoreFrontPtr& front)
{
    const int index = GetStoreItemIndex(itemId, front);
    return index < 0 ? nullptr : front->Items[index];
}

int StoreManagerBase::GetStoreItemIndex(int itemId, const StoreFrontPtr& front)
{
    // A null front fails the condition before its items are touched, so the result is -1.
    for (int index = 0; front && index < std::ssize(front->Items); ++index) {
        if (front->Items[index]->ItemId == itemId)
            return index;
    }
    return -1;
}

void StoreManagerBase::CheckForDuplicatesIds(std::span<const StoreFrontPtr> fronts, bool checkNames)
{
    // Ids are compared across all fronts, names only within one: two fronts may share a name, but
    // not an id.
    std::map<int, StoreItemPtr> byId;
    for (const StoreFrontPtr& front : fronts) {
        std::map<std::string_view, StoreItemPtr> byName;
        for (const StoreItemPtr& item : front->Items) {
            // emplace keeps the entry already there, so a third copy is reported against the
            // first, not the second.
            if (const auto [first, isNew] = byId.emplace(item->ItemId, item); !isNew)
                Log::Error("Found duplicate itemID in store. " + DescribeRepeat(*first->second, *item));
            if (const auto [first, isNew] = byName.emplace(item->Name, item); checkNames && !isNew) {
                Log::Error(Format("Found duplicate item name in storefront:{0}. {1}", front->Name,
                                  DescribeRepeat(*first->second, *item)));
            }
        }
    }
}

}  // namespace grumm
