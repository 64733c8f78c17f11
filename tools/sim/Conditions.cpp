/*
 * Turns the words of a script into questions about the running game. ParseCondition takes a
 * condition's words while the script is being read and returns a closure; the game is looked at
 * when that closure is called, so one condition can be asked again and again. The closures answer
 * with a Verdict, whose text is worded to follow "not so; found" in the error that Require throws.
 * Those that take an operator and a text or value share Comparison, while counters compare plain
 * numbers. The objects of the game are looked up anew at each call, because a restart replaces
 * them.
 */
#include "sim/Conditions.h"

#include "debugconsole/Starwick.h"
#include "debugconsole/window/ConsoleWindow.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Strings.h"
#include "game/GameController.h"
#include "game/pickups/PickupManager.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "sim/Driver.h"
#include "ui/framework/UIBase.h"

#include <compare>
#include <fmt/format.h>

namespace grumm::sim {
namespace {

using Operator = bool (*)(std::partial_ordering);

// The operators take a partial ordering so that one table serves numbers, texts and things that
// are absent. For an unordered result "==", ">=" and "<=" are all false and "!=" is true. The
// lambdas capture nothing, which lets them become plain function pointers in a constexpr table.
constexpr Named<Operator> kOperators[] = {
    {"==", [](std::partial_ordering order) { return order == 0; }},
    {"!=", [](std::partial_ordering order) { return order != 0; }},
    {">=", [](std::partial_ordering order) { return order >= 0; }},
    {"<=", [](std::partial_ordering order) { return order <= 0; }},
};

// "OP VALUE". Two numbers or two truth values compare as such, and anything else as texts.
class Comparison {
public:
    // Members are initialized in the order of their declaration, so m_Operator has to stay
    // declared above m_Wanted: the operator comes first in the script and both are read from the
    // same words.
    explicit Comparison(Words& words) : m_Operator(words.OneOf(kOperators).value), m_Wanted(words.Word()) {}

    Verdict Judge(const std::string& found) const
    {
        if (ParseBool(found) && ParseBool(m_Wanted))
            return {m_Operator(ParseBool(found) <=> ParseBool(m_Wanted)), found};
        // Found "10" against wanted "9" is greater as numbers, though as texts it would be less,
        // since '1' sorts before '9'. If just one side is a number, as with "10 m" and "9", the
        // texts are compared.
        const std::optional<double> left = ParseDouble(found), right = ParseDouble(m_Wanted);
        const std::partial_ordering order = left && right ? *left <=> *right : found <=> m_Wanted;
        return {m_Operator(order), found};
    }

    // An absent thing has no order to any value, so "!=" is the one operator that holds for it.
    // Even "<= 5" fails when there is nothing to compare.
    Verdict JudgeAbsence() const { return {m_Operator(std::partial_ordering::unordered), "nothing"}; }

private:
    Operator m_Operator;
    std::string m_Wanted;
};

// Parses the rest of the line's condition through ParseCondition, so "not" can stand before any
// kind, another "not" included. The text found is passed on unchanged: it tells what was there,
// whichever way the question was put.
Condition ParseNot(Words& words)
{
    return [condition = ParseCondition(words)](Driver& driver) {
        const Verdict verdict = condition(driver);
        return Verdict{!verdict.holds, verdict.found};
    };
}

Condition ParseScene(Words& words)
{
    return [name = words.Word()](Driver&) { return Verdict{Scenes::CurrentName() == name, Scenes::CurrentName()}; };
}

Condition ParseObject(Words& words)
{
    // The path of the object found is reported in full, which shows what stood in the way when
    // "not object" fails on a bare name.
    return [path = words.Word()](Driver&) {
        const Ref<SceneObject> object = World::Find(path);
        return Verdict{bool(object), object ? object->Path() : "no such active object"};
    };
}

// "NAME OP TEXT": what the label on an active object of that name or path reads, as the player sees it.
Condition ParseLabel(Words& words)
{
    return [path = words.Word(), comparison = Comparison(words)](Driver&) {
        const Ref<SceneObject> object = World::Find(path);
        // A missing object and an object without a label give the same answer, that of
        // JudgeAbsence.
        const Ref<Label> label = object ? object->GetComponent<Label>() : nullptr;
        return label ? comparison.Judge(label->Text()) : comparison.JudgeAbsence();
    };
}

Condition ParseState(Words& words)
{
    const std::string name = words.Word();
    // The name is checked while the script is read, so a misspelt state fails at once and not in
    // the middle of a run.
    if (!ParseEnum<GameController::State>(name))
        throw ScriptError("there is no state " + name);
    return [name](Driver&) {
        const Ref<GameController> game = GameController::Instance();
        // Before there is a controller the state counts as Null, so the condition can be asked at
        // any time. Names are compared, not values, because the name also serves the message.
        const std::string found = EnumName(game ? game->state() : GameController::State::Null);
        return Verdict{found == name, found};
    };
}

// A panel that does not exist fails just as a hidden one does, and only the text tells them apart.
// So "not panel NAME" also holds for a name that no panel has.
Condition ParsePanel(Words& words)
{
    return [name = words.Word()](Driver&) {
        const Ref<Panel> panel = UIBase::Instance() ? UIBase::Instance()->GetPanel(name) : nullptr;
        if (!panel)
            return Verdict{false, "no such panel"};
        const bool isShown = panel->GetObject().IsActiveInHierarchy();
        return Verdict{isShown, isShown ? "it shown" : "it hidden"};
    };
}

Condition ParseConsole(Words&)
{
    return [](Driver&) {
        const Ref<Starwick> console = Starwick::Instance();
        // The order matters: the window is asked for only once the console is known to exist and
        // to be active.
        const bool isShown = console && console->IsActiveAndEnabled() && console->Window().IsShown();
        return Verdict{isShown, isShown ? "it shown" : "it hidden"};
    };
}

Condition ParseQuit(Words&)
{
    return [](Driver& driver) {
        return Verdict{driver.HasQuit(), driver.HasQuit() ? "that it has quit" : "that it runs"};
    };
}

Condition ParsePref(Words& words)
{
    // The key is taken in a statement of its own, before the comparison reads the operator and the
    // value that follow it.
    const std::string key = words.Word();
    return [key, comparison = Comparison(words)](Driver& driver) {
        const DeviceStore::Value* value = driver.GetHost().store->Find(key);
        // The store's value can be of several types, so the visitor prints whichever it holds and
        // Judge reads the text back: a stored 10 becomes "10" and is compared as a number again.
        const auto print = [](const auto& content) { return fmt::format("{}", content); };
        return value ? comparison.Judge(std::visit(print, *value)) : comparison.JudgeAbsence();
    };
}

// The counter's name has already been taken by ParseCondition, so the operator is next. The wanted
// value is read as a number here, so unlike in Comparison there is no falling back to texts.
Condition ParseCounter(Words& words, double Counters::*counter)
{
    const Operator compare = words.OneOf(kOperators).value;
    return [counter, compare, wanted = words.Number()](Driver& driver) {
        const double count = driver.GetCounters().*counter;
        return Verdict{compare(count <=> wanted), fmt::format("{}", count)};
    };
}

// "KIND left|total OP SECONDS": the game seconds that a running power-up has left, or lasts in all. A kind that is not
// running has neither.
Condition ParsePowerUp(Words& words)
{
    const std::string name = words.Word();
    const std::optional<ePickups> kind = ParseEnum<ePickups>(name);
    if (!kind)
        throw ScriptError("there is no power-up " + name);
    // One of the two words must be there. "total" is tried first, and "left" is looked for only if
    // that was not it.
    const bool isTotal = words.Skip("total");
    if (!isTotal && !words.Skip("left"))
        throw ScriptError("a power-up has its time left or its total");
    return [kind = *kind, isTotal, comparison = Comparison(words)](Driver&) {
        const Ref<PickupManager> pickups = PickupManager::Instance();
        const PickupHandlerPtr handler = pickups ? pickups->GetActivePickupHandler(kind) : nullptr;
        // A handler whose time has run out counts as absent, for its total too. So "left <= 3"
        // holds during the last three seconds and fails again once the power-up has ended.
        if (!handler || handler->TimeLeft() <= 0)
            return comparison.JudgeAbsence();
        // The comparison sees the time rounded to two decimals: with 4.996 seconds left the text
        // is "5.00", and both "== 5" and ">= 5" hold.
        return comparison.Judge(fmt::format("{:.2f}", isTotal ? handler->Duration() : handler->TimeLeft()));
    };
}

// One row is both the parser and the help of a kind, so ParseCondition and DescribeConditions
// cannot disagree about which kinds there are.
struct Kind {
    std::string_view name;
    std::string_view arguments;
    std::string_view help;
    Condition (*parse)(Words&);
};

// clang-format off
constexpr Kind kKinds[] = {
    {"not",     "CONDITION",                 "it does not hold",                              ParseNot},
    {"state",   "NAME",                      "the game is in this state",                     ParseState},
    {"panel",   "NAME",                      "this panel of the interface is shown",          ParsePanel},
    {"setting", "KEY OP VALUE",              "a setting of the profile",                      ParsePref},
    {"console", "",                          "a window of the developer console is shown",    ParseConsole},
    {"scene",   "NAME",                      "this scene is loaded",                          ParseScene},
    {"object",  "NAME",                      "an object of this name or a/b path is active",  ParseObject},
    {"pref",    "KEY OP VALUE",              "a key of the device store",                     ParsePref},
    {"label",   "NAME OP TEXT",              "the text of the label on an active object",     ParseLabel},
    {"quit",    "",                          "the game has asked to end",                     ParseQuit},
    {"powerup", "KIND left|total OP SECONDS", "a running power-up's game seconds",             ParsePowerUp},
};
// clang-format on

}  // namespace

Condition ParseCondition(Words& words)
{
    // Counters are tried before the kinds, so a kind that shared a counter's name would never be
    // reached. In "distance >= 100" the first word picks the counter, and ParseCounter reads the
    // other two.
    for (const auto& [name, counter] : Counters::kAll)
        if (words.Skip(name))
            return ParseCounter(words, counter);
    return words.OneOf(kKinds).parse(words);
}

void Require(const Verdict& verdict)
{
    if (!verdict.holds)
        throw ScriptError("not so; found " + verdict.found);
}

std::string DescribeConditions()
{
    constexpr std::string_view kRow = "  {:<12}{:<28}{}\n";
    std::string text = "Conditions. OP is one of == != >= <=\n";
    for (const Kind& kind : kKinds)
        text += fmt::format(kRow, kind.name, kind.arguments, kind.help);
    // The counters share one row, since they all take the same arguments. Their names come from
    // Counters::kAll, so a new counter shows up here by itself.
    return text + fmt::format(kRow, "COUNTER", "OP NUMBER",
                              Join(Counters::kAll | std::views::transform(&Counters::Entry::name), ", "));
}

}  // namespace grumm::sim
