/*
 * Checks a lane chart and cuts its lines into runs of one character. It goes over the text twice:
 * first to find the widest line and refuse any beyond the columns, then to hold the other lines to
 * that width and count the lanes of each block. Columns start from 0 in every block, so blocks lie
 * over one another on the same piece.
 */
#include "pack/track/Chart.h"

#include <fmt/format.h>

#include <sstream>
#include <utility>

namespace pack {
namespace {

void ReadLine(const std::string& line, int lane, const Place& place, std::vector<ChartRun>& runs)
{
    for (size_t start = 0, end = 0; start < line.size(); start = end) {
        // "..AA.B" gives A at column 2 with a count of 2 and B at column 5 with a count of 1; dots
        // and spaces are gaps.
        end = std::min(line.find_first_not_of(line[start], start), line.size());
        if (line[start] != '.' && line[start] != ' ')
            runs.push_back({line[start], lane, int(start), int(end - start), place});
    }
}

}  // namespace

std::vector<ChartRun> ReadChart(const Node& chart, int lanes, int columns)
{
    std::vector<ChartRun> runs;
    int number = 0;  // of the line within the chart
    // The added line ends put an empty line after the last block, which is what sets off the check
    // of its lanes.
    std::istringstream text(chart.TextOr("") + "\n\n");
    int lane = 0;
    size_t widest = 0;
    // A chart written as "chart: |" begins on the line below; one in quotes lies on one line.
    const auto placeOf = [&](int number) {
        return Place{chart.Where().m_File, chart.Where().m_Line + (chart.IsBlock() ? 1 + number : 0)};
    };
    for (std::string line; std::getline(text, line); ++number) {
        if (int(line.size()) > columns)
            throw SourceError(placeOf(number), fmt::format("this line of the chart has {} characters, but the piece "
                                                           "has room for {}",
                                                           line.size(), columns));
        widest = std::max(widest, line.size());
    }
    text = std::istringstream(chart.TextOr("") + "\n\n");
    number = 0;
    for (std::string line; std::getline(text, line); ++number) {
        const Place place = placeOf(number);
        if (!line.empty() && line.size() != widest)
            throw SourceError(place, fmt::format("this line of the chart has {} characters, but its longest has {}",
                                                 line.size(), widest));
        // An empty line ends the block and sets the lane back to 0; further empty lines then find
        // no lines to check.
        if (!line.empty())
            ReadLine(line, lane++, place, runs);
        else if (const int lines = std::exchange(lane, 0); lines != 0 && lines != lanes)
            throw SourceError(placeOf(number - lines),
                              fmt::format("this block of the chart has {} lines, but the piece has {} lanes: give it "
                                          "one line for each, with an empty line between blocks",
                                          lines, lanes));
    }
    return runs;
}

}  // namespace pack
