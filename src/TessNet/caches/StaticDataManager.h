#pragma once

#include "TessNet/caches/TessNetStaticDataCache.h"

namespace grumm {

// Puts a TessNetStaticDataCache into a scene, under a name by which others find it.
class StaticDataManager : public Component {
    TYPE(StaticDataManager, Component);

public:
    class ManagerCollection {
    public:
        // Empty for an unknown name.
        Ref<StaticDataManager> operator[](std::string_view name) const;
        bool ContainsKey(std::string_view name) const { return m_ByName.contains(name); }
        bool ContainsValue(const Ref<StaticDataManager>& manager) const;
        void Add(const std::string& name, Ref<StaticDataManager> manager)
        {
            m_ByName.emplace(name, std::move(manager));
        }
        void Remove(const std::string& name) { m_ByName.erase(name); }

    private:
        std::map<std::string, Ref<StaticDataManager>, std::less<>> m_ByName;
    };

    static ManagerCollection& Managers();
    // Empty before the first frame.
    Ref<TessNetStaticDataCache> Data() const { return m_Data.get(); }

private:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void Register();

    std::string m_ManagerName;
    std::string m_DocumentName;
    std::string m_VariantName = "Default";
    std::string m_TessNetterName;
    bool m_UpdateRequestOnStart = false;
    std::unique_ptr<TessNetStaticDataCache> m_Data;
};

}  // namespace grumm
