#pragma once

#include "ui/framework/UIScreen.h"

namespace grumm {

class ItemScreen;

namespace detail {

Ref<SceneObject> FindUIRoot();
Ref<SceneObject> FindPanelObject(std::string_view name);
// Whether `candidate` may be the instance. Another than the one already known is warned about, and lives on.
bool AcceptsSingleton(const Component* instance, const Component& candidate, const Type& type);

}  // namespace detail

// The base of a screen of which there is one:
//     class Shop : public UISingletonScreen<Shop> { TYPE(Shop, UISingletonScreen<Shop>); ...
template <class T, class Base = UIScreen>
class UISingletonScreen : public Base {
public:
    // One that has not been created yet, because its object is inactive, is searched for under "UI Root".
    static Ref<T> Instance()
    {
        if (const Ref<SceneObject> root = *m_Instance ? nullptr : detail::FindUIRoot())
            *m_Instance = root->GetComponentInChildren<T>(Inactive::Include);
        return *m_Instance;
    }

protected:
    // An override calls Super::OnCreated() first.
    void OnCreated() override
    {
        Base::OnCreated();
        if (!detail::AcceptsSingleton(m_Instance->Get(), *this, T::StaticType()))
            return;
        *m_Instance = static_cast<T*>(this);
        if (!this->GetTransform().Parent())
            this->GetObject().KeepOnLoad();
    }

    static inline Static<Ref<T>> m_Instance;
};

template <class T>
using UISingletonItemScreen = UISingletonScreen<T, ItemScreen>;

// The base of a component that stands on the panel named after its class, and takes no part in the stack of screens.
template <class T>
class SingletonUIPanel : public Component {
public:
    static Ref<T> Instance()
    {
        if (const Ref<SceneObject> panel = *m_Instance ? nullptr : detail::FindPanelObject(T::StaticType().Name()))
            *m_Instance = panel->GetComponent<T>();
        return *m_Instance;
    }

    void Show() { GetObject().SetActive(true); }
    void Hide() { GetObject().SetActive(false); }

protected:
    void OnCreated() override
    {
        if (!detail::AcceptsSingleton(m_Instance->Get(), *this, T::StaticType()))
            return;
        *m_Instance = static_cast<T*>(this);
        GetObject().KeepOnLoad();
    }

    static inline Static<Ref<T>> m_Instance;
};

}  // namespace grumm
