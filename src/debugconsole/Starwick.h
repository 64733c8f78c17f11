#pragma once

#include "Prelude.h"
#include "debugconsole/model/ConsoleSettings.h"

namespace engine {
class Gui;
}

namespace grumm {

class ConsoleWindow;
struct ConsoleModel;

// The developer console. It keeps the latest log lines, sorted into pages by their [tags], hosts the debug controls
// that the game registers, and opens over the game on right Alt + 0, or on three fingers at three edges of a touch
// screen. The static functions act on the console in use, and may be called while there is none.
class Starwick : public Component, public ConsoleSettings {
    TYPE(Starwick, Component);

public:
    // Passive captures lines and waits to be told; On also opens on the gesture; Off keeps nothing.
    ENUM(eBehaviors, Passive, On, Off);

    Starwick();
    ~Starwick() override;

    // The first console that was initialised. Failing that, one in the scene is initialised now. May be empty.
    static Ref<Starwick> Instance();

    // A line goes to the console alone, unless there is none, it is forced to pass lines on, or `toEngineLog` is set.
    static void Log(std::string_view message, bool toEngineLog = false);
    static void LogWarning(std::string_view message, bool toEngineLog = false);
    static void LogError(std::string_view message, bool toEngineLog = false);
    static void LogException(const std::exception& fault, bool toEngineLog = false);

    // Acts only on a Passive console, and for good.
    static void State(eBehaviors state);
    // Whether an error opens a pop-up, and whether the logging call then throws to its caller.
    static void ExceptionPopup(bool show, bool halt);
    // Opens the menu, in any state. It is drawn only while the component is enabled.
    static void Show();
    // Opens the Helpers window with the frame rate alone.
    static void ShowFPS();
    static void FPSReset();

    // Controls of the menu's User tab. An id of -1 asks for a fresh one, and one that is taken is replaced in its
    // place. They return the id, or -1 without a console. A callback that belongs to a component captures a Ref to it.
    static int AddFunction(int id, std::string name, std::function<void()> callback);
    static int AddToggle(int id, std::string name, bool state, std::function<void(bool)> callback);
    static int AddVariable(int id, std::string name, float value, float min, float max,
                           std::function<void(float)> callback);
    static void RemoveFunction(int id);
    static void RemoveToggle(int id);
    static void RemoveVariable(int id);
    static void RemoveAllFunctions();
    static void RemoveAllToggles();
    static void RemoveAllVariables();
    // Presses the first button of that name.
    static void CallFunction(std::string_view name);

    // For the Helpers window: timers 0 to 4, and lines 0 to 5. CustomText returns the index; 0 for one that is out of
    // range, and -1 without a console.
    static void StartTimer(int index);
    static void EndTimer(int index);
    static int CustomText(int index, std::string text);
    // Adds a line to the Application page 0, 1 or 2.
    static void ApplicationData(int page, std::string text);

    // Parts of the console for drawing in a tool's own window. Those with a result say whether there is a console, but
    // EditorUpdateHelper, which counts a frame, says whether that completed a second.
    static void Draw_LogInit(const Rect& rect);
    static void Draw_Log(Gui& gui);
    static bool EditorUserMenu(Gui& gui, float width);
    static bool EditorScreenshot(Gui& gui);
    static void EditorDrawHelper(Gui& gui);
    static bool EditorUpdateHelper();

    // Makes this the console in use, with an empty store.
    void InitStarwick();
    // Captures one line.
    void EngineLogCallback(std::string_view condition, std::string_view stackTrace, LogType type);

    ConsoleModel& Model() const { return *m_Model; }
    ConsoleWindow& Window() const { return *m_Window; }

    eBehaviors m_State = eBehaviors::On;
    int m_MaxLogs = 500;
    bool m_ForceToConsole = false;  // sends the game's lines through the engine's log, so that the log file has them

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // The console that takes a line directly; empty when the line belongs in the engine's log.
    static Ref<Starwick> Recorder(bool toEngineLog);
    static void Write(LogType type, std::string_view message, bool toEngineLog);
    void OnEngineLine(const LogLine& line);

    std::unique_ptr<ConsoleModel> m_Model;
    std::unique_ptr<ConsoleWindow> m_Window;
    bool m_ExceptionPopup = false;
    bool m_ExceptionHalt = false;
};

}  // namespace grumm
