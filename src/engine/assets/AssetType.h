#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/core/Fault.h"

namespace engine {

// What a load asks for, as a value: an asset class, SceneObject for a template, a class or an interface of a component
// on a template's top object, or Object for whatever is there.
class AssetType {
public:
    // Whatever is there.
    AssetType() : AssetType(Of<Object>()) {}

    template <class T>
    static AssetType Of()
    {
        return AssetType(&Is<T>, typeid(T));
    }

    // What stands for `object` as this type, or null.
    Object* FacetOf(Object* object) const { return object ? object->FindFacet(m_Filter) : nullptr; }
    // As AssetStore::Load.
    Object* LoadFrom(AssetStore& store, std::string_view path) const
    {
        return *m_Info == typeid(TextAsset) ? store.LoadText(path) : store.Load(path, m_Filter);
    }

    std::string ToString() const { return NameOf(*m_Info); }
    bool operator==(const AssetType& other) const { return *m_Info == *other.m_Info; }

private:
    AssetType(ObjectFilter filter, const std::type_info& info) : m_Filter(filter), m_Info(&info) {}

    ObjectFilter m_Filter;
    const std::type_info* m_Info;
};

}  // namespace engine
