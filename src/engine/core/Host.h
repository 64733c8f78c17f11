#pragma once

#include "engine/core/Fault.h"

#include <utility>

namespace engine {

// How the engine reaches the machine. Each folder declares the small interface that it needs (Clock, Files, ...), and
// a host provides an implementation for as long as it lives, which is longer than any world.
class Host {
public:
    // Null when the host has no such thing: no display, no audio device.
    template <class Interface>
    static Interface* Find()
    {
        return s_Provided<Interface>;
    }

    // For what every host has.
    template <class Interface>
    static Interface& Get()
    {
        if (!s_Provided<Interface>) [[unlikely]]
            throw std::logic_error("The host provides no " + NameOf(typeid(Interface)));
        return *s_Provided<Interface>;
    }

    // While it lives, `service` is the host's Interface. Provisions nest, so a test can stand in for one service.
    template <class Interface>
    class Provision {
    public:
        explicit Provision(Interface& service) : m_Previous(std::exchange(s_Provided<Interface>, &service)) {}
        ~Provision() { s_Provided<Interface> = m_Previous; }
        Provision(const Provision&) = delete;
        Provision& operator=(const Provision&) = delete;

    private:
        Interface* m_Previous;
    };

private:
    template <class Interface>
    static inline Interface* s_Provided = nullptr;
};

}  // namespace engine
