#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Fault.h"

#include <algorithm>
#include <vector>

namespace engine {

// A list of handlers, called in the order of subscription:
//     door->Opened.Subscribe(this, &Guard::OnDoorOpened);
// A raise calls those subscribed when it began, so handlers may subscribe, unsubscribe, raise again or destroy the
// event. A destroyed owner is forgotten. A handler that throws costs an error line, and the others are still called.
template <class... Args>
class Event {
public:
    using Handler = Callback<Args...>;

    // Subscribing twice means being called twice.
    void Subscribe(Handler handler) { Edit().push_back(std::move(handler)); }
    template <class Owner, class Function>
    void Subscribe(Owner* owner, Function function)
    {
        Subscribe(Handler(owner, std::move(function)));
    }

    // Removes the latest such subscription, if there is one.
    void Unsubscribe(const Handler& handler)
    {
        if (!m_Handlers)
            return;
        List& handlers = Edit();
        if (const auto found = std::find(handlers.rbegin(), handlers.rend(), handler); found != handlers.rend())
            handlers.erase(std::next(found).base());
    }
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(Owner* owner, Method method) { Unsubscribe(Handler(owner, method)); }

    // Removes all of an owner's handlers, closures too.
    void UnsubscribeAll(const Tracked* owner)
    {
        std::erase_if(Edit(), [&](const Handler& handler) { return handler.OwnerHandle() == owner->GetHandle(); });
    }

    void Clear() { m_Handlers.reset(); }

    bool HasHandlers() const
    {
        return m_Handlers && std::ranges::any_of(*m_Handlers, [](const Handler& handler) { return bool(handler); });
    }

    void Raise(Args... args) const
    {
        ForEachHandler([&](const Handler& handler) {
            try {
                handler(args...);
            } catch (...) {
                ReportFault(handler.Culprit());
            }
        });
    }

    // As Raise, but what a handler throws ends the raise and reaches the caller.
    void RaiseUnguarded(Args... args) const
    {
        ForEachHandler([&](const Handler& handler) { handler(args...); });
    }

private:
    using List = std::vector<Handler>;

    template <class Action>
    void ForEachHandler(Action action) const
    {
        if (const std::shared_ptr<const List> handlers = m_Handlers)
            std::ranges::for_each(*handlers, action);
    }

    // The list to change: a fresh copy while a raise is walking the present one.
    List& Edit()
    {
        if (m_Handlers.use_count() != 1)
            m_Handlers = m_Handlers ? std::make_shared<List>(*m_Handlers) : std::make_shared<List>();
        std::erase_if(*m_Handlers, [](const Handler& handler) { return !handler; });
        return *m_Handlers;
    }

    std::shared_ptr<List> m_Handlers;
};

}  // namespace engine
