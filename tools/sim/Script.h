#pragma once

#include "sim/Commands.h"

#include <map>

namespace grumm::sim {

// The values that an include hands to the script that it plays, by name.
using ScriptValues = std::map<std::string, std::string, std::less<>>;

// A script, read whole and with its includes, so that a slip on its last line shows before its first one runs. Every
// ScriptError that comes out of it begins with the file, the number and the text of the line.
//
// `include FILE NAME=VALUE...` plays FILE with `$NAME` standing for VALUE wherever it appears in it, so that a table of
// cases is one include a row. The values hold in that file alone; it hands them on by naming them again.
class Script {
public:
    // "-" is the standard input.
    static Script Load(const std::string& path);
    // Includes are sought beside `path`.
    Script(std::string_view text, const std::string& path);

    bool TakesShots() const { return m_TakesShots; }

    // Plays it, and then quits the game.
    void Run(Driver& driver) const;

private:
    struct Line {
        std::string place;
        Step step;
    };

    void Read(std::string_view text, const std::string& path, int depth, const ScriptValues& values);
    void ReadLine(std::string_view text, const std::string& place, const std::string& path, int depth);
    void Include(Words& words, const std::string& path, int depth);

    std::vector<Line> m_Lines;
    bool m_TakesShots = false;
};

}  // namespace grumm::sim
