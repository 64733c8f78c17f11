#pragma once

#include "Prelude.h"

namespace kits {

// What a button, a tween or a bar calls: an ordered list of calls, bound in data or in code. It keeps one of two equal
// entries. A run makes the calls that were listed when it began, so they may edit or destroy the list; one that throws
// costs an error line. Authored as one BoundCall or a list of them: `m_OnClick: Close`.
//
// A copy of the object gets all calls, but for those bound in code to something that was copied with it.
class Handlers {
public:
    using Call = std::variant<BoundCall, Callback<>>;

    void Add(Call call) { Insert(std::move(call), false); }
    // For the next run only.
    void AddOnce(Call call) { Insert(std::move(call), true); }
    // In the place of all that were there.
    void Set(Call call);
    void Remove(const Call& call);
    void Clear() { m_Entries.clear(); }

    // The same, for a method or a closure of `owner`.
    template <class Owner, class Function>
    void Add(Owner* owner, Function function)
    {
        Add(Callback<>(owner, std::move(function)));
    }
    template <class Owner, class Function>
    void AddOnce(Owner* owner, Function function)
    {
        AddOnce(Callback<>(owner, std::move(function)));
    }
    template <class Owner, class Function>
    void Set(Owner* owner, Function function)
    {
        Set(Callback<>(owner, std::move(function)));
    }
    template <class Owner, class Method>
    void Remove(Owner* owner, Method method)
    {
        Remove(Callback<>(owner, method));
    }

    // Calls whose target is gone don't count.
    int Count() const;
    bool IsEmpty() const { return Count() == 0; }
    // Those that are bound by name, in order.
    std::vector<BoundCall> BoundCalls() const;

    void Run();

    // Runs the list with `sender` as the current one of its kind, for the calls to ask by CurrentSender<T>().
    template <class T>
    void RunAs(T& sender)
    {
        Ref<T>& current = *s_CurrentSender<T>;
        Ref<T> outer = std::exchange(current, sender);
        Run();
        current = std::move(outer);
    }

    // The sender of kind T whose list is running: the innermost one, while lists run within lists. Empty outside.
    template <class T>
    static const Ref<T>& CurrentSender()
    {
        return *s_CurrentSender<T>;
    }

private:
    friend struct FieldTraits<Handlers>;

    struct Entry {
        Call call;
        bool isOnce;
    };

    void Insert(Call call, bool isOnce);

    template <class T>
    static inline Static<Ref<T>> s_CurrentSender;

    std::vector<std::shared_ptr<const Entry>> m_Entries;
};

// A value that is read by name: a described method without parameters. Authored as a BoundCall is.
struct PropertyReference {
    BoundCall getter;

    bool IsValid() const { return bool(getter); }
    // Throws when it is not valid, or the value is no T.
    template <class T>
    T Get() const
    {
        return getter().As<T>();
    }
};

}  // namespace kits

template <>
struct engine::FieldTraits<kits::Handlers> {
    static void Load(kits::Handlers& handlers, const Json& source, Loader& loader);
    static void Copy(kits::Handlers& handlers, const kits::Handlers& source, RefMapper& mapper);
    static void Visit(const kits::Handlers& handlers, RefMapper& mapper);
    static Json Inspect(const kits::Handlers& handlers);
    static Json Shape() { return "calls"; }
};

template <>
struct engine::FieldTraits<kits::PropertyReference> {
    using Property = kits::PropertyReference;

    static void Load(Property& value, const Json& source, Loader& loader) { LoadField(value.getter, source, loader); }
    static void Copy(Property& value, const Property& source, RefMapper& mapper)
    {
        CopyField(value.getter, source.getter, mapper);
    }
    static void Visit(const Property& value, RefMapper& mapper) { VisitField(value.getter, mapper); }
    static Json Inspect(const Property& value) { return InspectField(value.getter); }
    static Json Shape() { return "call"; }
};
