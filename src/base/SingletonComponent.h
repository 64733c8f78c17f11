#pragma once

#include "Prelude.h"

namespace grumm {

// What all singletons share, whatever their class.
class SingletonBase : public Component {
protected:
    void BecomeInstance();
    void RemoveAsDuplicate();

    // Both stay empty on a duplicate.
    Ref<SceneObject> m_SceneObject;
    Ref<Transform> m_Transform;
};

// The base of a manager of which one instance serves the whole game:
//     class Bank : public SingletonComponent<Bank> { TYPE(Bank, SingletonComponent<Bank>); ...
// The first to be created is the instance while it lives. A later one logs an error and destroys its own object at the
// end of the frame; until then its hooks run like any other's.
template <class T>
class SingletonComponent : public SingletonBase {
public:
    // Empty before the instance's OnCreated and after its destruction. It never searches and never creates.
    static Ref<T> Instance() { return *m_Instance; }

protected:
    // An override calls Super::OnCreated() first.
    void OnCreated() override
    {
        T* self = static_cast<T*>(this);
        if (*m_Instance && m_Instance->Get() != self) {
            RemoveAsDuplicate();
            return;
        }
        *m_Instance = self;
        BecomeInstance();
    }

    static inline Static<Ref<T>> m_Instance;
};

}  // namespace grumm
