// What the game registers with the console.

#include "debugconsole/Starwick.h"
#include "debugconsole/model/ConsoleModel.h"

namespace grumm {

namespace {

constexpr int kNoConsole = -1;

// Goes through Instance(), which may initialise a console from the scene, so even a remove or a
// timer call can bring one into use. The pointer owns nothing, so use it within the call and do
// not keep it.
UserEntries* Entries()
{
    const Ref<Starwick> console = Starwick::Instance();
    return console ? &console->Model().user : nullptr;
}

template <class Slots>
auto* SlotAt(Slots& slots, int index)
{
    // The range is tested before the address is taken, so a bad index gives null. With five
    // timers, 4 gives the last one and 5 gives null.
    return index >= 0 && index < std::ssize(slots) ? &slots[index] : nullptr;
}

CodeTimer* TimerAt(int index)
{
    UserEntries* entries = Entries();
    return entries ? SlotAt(entries->m_CodeTimer, index) : nullptr;
}

// The pointer to member picks the list, so one template serves functions, toggles and variables.
// Entry is deduced from it alone, because the braces that the callers pass have no type of their
// own.
template <class Entry>
int Add(SlotRegistry<Entry> UserEntries::*registry, int id, Entry entry)
{
    UserEntries* entries = Entries();
    return entries ? entries->Register(entries->*registry, id, std::move(entry)) : kNoConsole;
}

template <class Entry>
void Remove(SlotRegistry<Entry> UserEntries::*registry, int id)
{
    if (UserEntries* entries = Entries())
        (entries->*registry).Remove(id);
}

// Clear() forgets the vacated slots too, so the next entry starts the list afresh.
template <class Entry>
void RemoveAll(SlotRegistry<Entry> UserEntries::*registry)
{
    if (UserEntries* entries = Entries())
        (entries->*registry).Clear();
}

}  // namespace

int Starwick::AddFunction(int id, std::string name, CustomFunctionCallback callback)
{
    return Add(&UserEntries::m_CustomFunctions, id, {std::move(name), std::move(callback)});
}

int Starwick::AddToggle(int id, std::string name, bool state, CustomToggleCallback callback)
{
    return Add(&UserEntries::m_CustomToggles, id, {std::move(name), state, std::move(callback)});
}

int Starwick::AddVariable(int id, std::string name, float value, float min, float max, CustomVariablesCallback callback)
{
    // The three floats must follow the order of the entry's fields, since swapped ones would still
    // compile.
    return Add(&UserEntries::m_CustomVariables, id, {std::move(name), value, min, max, std::move(callback)});
}

void Starwick::RemoveFunction(int id)
{
    Remove(&UserEntries::m_CustomFunctions, id);
}

void Starwick::RemoveToggle(int id)
{
    Remove(&UserEntries::m_CustomToggles, id);
}

void Starwick::RemoveVariable(int id)
{
    Remove(&UserEntries::m_CustomVariables, id);
}

void Starwick::RemoveAllFunctions()
{
    RemoveAll(&UserEntries::m_CustomFunctions);
}

void Starwick::RemoveAllToggles()
{
    RemoveAll(&UserEntries::m_CustomToggles);
}

void Starwick::RemoveAllVariables()
{
    RemoveAll(&UserEntries::m_CustomVariables);
}

void Starwick::CallFunction(std::string_view name)
{
    const UserEntries* entries = Entries();
    if (!entries)
        return;
    // Works on a copy, so the callback may remove or replace its own entry without destroying the
    // function that is running.
    const auto functions = entries->m_CustomFunctions.Snapshot();
    const auto found =
        std::ranges::find_if(functions, [name](const auto& item) { return item.second.m_DisplayName == name; });
    if (found != functions.end() && found->second.m_Callback)
        found->second.m_Callback();
}

void Starwick::StartTimer(int index)
{
    if (CodeTimer* timer = TimerAt(index)) {
        timer->m_Time = Time::Real();
        timer->m_TimerStarted = true;
    }
}

void Starwick::EndTimer(int index)
{
    // std::exchange clears the flag as it reads it, so an EndTimer without a StartTimer before it
    // leaves the last text alone. Seconds become milliseconds: a start at 12.5 and an end at 12.75
    // give 250.
    if (CodeTimer* timer = TimerAt(index); timer && std::exchange(timer->m_TimerStarted, false))
        timer->m_DisplayString = ToText((Time::Real() - timer->m_Time) * 1000, "f6");
}

int Starwick::CustomText(int index, std::string text)
{
    UserEntries* entries = Entries();
    if (!entries)
        return kNoConsole;
    std::string* slot = SlotAt(entries->m_CustomText, index);
    if (!slot)
        return 0;
    *slot = std::move(text);
    return index;
}

void Starwick::ApplicationData(int page, std::string text)
{
    const Ref<Starwick> console = Instance();
    // No console and a page outside 0 to 2 both come out as null, and the text is dropped.
    if (std::vector<std::string>* lines = console ? SlotAt(console->Model().applicationPages, page) : nullptr)
        lines->push_back(std::move(text));
}

}  // namespace grumm
