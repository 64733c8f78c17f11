#pragma once

#include "debugconsole/model/SlotRegistry.h"

#include <array>
#include <functional>
#include <string>

namespace grumm {

// A callback lasts until its entry is removed, so one that belongs to a component captures a Ref.
using CustomFunctionCallback = std::function<void()>;
using CustomToggleCallback = std::function<void(bool state)>;
using CustomVariablesCallback = std::function<void(float value)>;

struct CustomFunction {
    std::string m_DisplayName;
    CustomFunctionCallback m_Callback;
};

struct CustomToggles {
    std::string m_DisplayName;
    bool m_State = false;
    CustomToggleCallback m_Callback;
};

struct CustomVariables {
    std::string m_DisplayName;
    float m_Value = 0;
    float m_Min = 0;
    float m_Max = 0;
    CustomVariablesCallback m_Callback;
};

struct CodeTimer {
    bool m_TimerStarted = false;
    double m_Time = 0;            // when it was started, in real seconds
    std::string m_DisplayString;  // the last duration, in milliseconds
};

// What the game has put into the console.
struct UserEntries {
    static constexpr int kNewId = -1;

    // Returns the id, which is a fresh one in place of kNewId.
    template <class Entry>
    int Register(SlotRegistry<Entry>& registry, int id, Entry entry)
    {
        if (id == kNewId)
            id = m_StoreKey++;
        registry.Set(id, std::move(entry));
        return id;
    }

    void DiscardAllButVariables()
    {
        m_CustomFunctions.Clear();
        m_CustomToggles.Clear();
        m_CodeTimer = {};
        m_CustomText = {};
    }

    SlotRegistry<CustomFunction> m_CustomFunctions;
    SlotRegistry<CustomToggles> m_CustomToggles;
    SlotRegistry<CustomVariables> m_CustomVariables;
    std::array<CodeTimer, 5> m_CodeTimer;
    std::array<std::string, 6> m_CustomText;
    int m_StoreKey = 1'000'000;
};

}  // namespace grumm
