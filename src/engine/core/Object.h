#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {

class Object;

// A test for a class or an interface, as a value.
using ObjectFilter = bool (*)(Object&);

// The base of what the world owns: scene objects, components and assets. Everyone else holds a Ref.
class Object : public Record, public Tracked {
    TYPE(Object, Record);

public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // What log lines and the inspector call it: a path in the scene, or an asset's name.
    virtual std::string DebugName() const = 0;

    // What stands for this object where a certain class is wanted: itself, or for a part of the scene also its scene
    // object or one of that object's components. Null when there is nothing.
    virtual Object* FindFacet(ObjectFilter wanted) { return wanted(*this) ? this : nullptr; }

protected:
    // Ends the object's life and hands it to Bury.
    virtual void EndLife() = 0;

    // Takes an expired object, and frees it at the frame's end so that a running `this` never dangles.
    static void Bury(std::unique_ptr<Object> object);

private:
    friend void DestroyNow(const Ref<Object>& object);
};

template <class T>
bool Is(Object& object)
{
    return Cast<T>(&object) != nullptr;
}

// Destroys a scene object with all below it, one component, or an asset. Until the end of the frame, or of the frame in
// which `delay` scaled seconds have passed, it lives on as before. An empty Ref is ignored.
void Destroy(const Ref<Object>& object, float delay = 0);

// As Destroy, but the hooks have run and every Ref tests false when the call returns.
void DestroyNow(const Ref<Object>& object);

// For the world, at the end of a frame: the first carries out the Destroy calls, the second frees the memory.
void DestroyThoseDue();
void FreeTheBuried();

}  // namespace engine
