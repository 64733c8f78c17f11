#pragma once

#include "pack/source/Node.h"

namespace pack {

// One character, or several of the same in a row, on a line of a lane chart.
struct ChartRun {
    char m_Symbol = 0;
    int m_Lane = 0;
    int m_Column = 0;
    int m_Count = 1;
    Place m_Place;  // its line
};

// A chart is blocks of one line for each lane, with empty lines between them. Its lines are all as wide, and none is
// wider than the piece's columns, so that a character too many or too few cannot pass unseen.
std::vector<ChartRun> ReadChart(const Node& chart, int lanes, int columns);

}  // namespace pack
