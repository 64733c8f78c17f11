#pragma once

#include "sim/Commands.h"

namespace grumm::sim {

// A script, read whole and with its includes, so that a slip on its last line shows before its first one runs. Every
// ScriptError that comes out of it begins with the file, the number and the text of the line.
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

    void Read(std::string_view text, const std::string& path, int depth);
    void ReadLine(std::string_view text, const std::string& place, const std::string& path, int depth);

    std::vector<Line> m_Lines;
    bool m_TakesShots = false;
};

}  // namespace grumm::sim
