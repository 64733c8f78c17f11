/*
 * Refuses a guise name that comes twice among the control settings of one GrummController.
 * CheckGuises hands CheckController to ForEachComponent, and the names seen live for one call, so
 * two controllers may each use the same name.
 */
#include "pack/check/Guises.h"

#include "pack/check/Check.h"
#include "pack/source/SourceError.h"

#include <fmt/format.h>

#include <map>

namespace pack {
namespace {

void CheckController(const Node& controller)
{
    std::map<std::string, Place> seen;
    for (const Node& settings : controller["m_ControlSettings"].Items()) {
        const Node& name = settings["m_ControlName"];
        // An entry without a plain name is passed over, so two such entries never count as
        // duplicates.
        if (!name.IsScalar())
            continue;
        if (const auto [first, isNew] = seen.try_emplace(name.Text(), name.Where()); !isNew)
            throw SourceError(name.Where(),
                              fmt::format("the guise {} has its handling at {} already, and the game reads only that "
                                          "one: give this entry another m_ControlName, or merge the two",
                                          name.Text(), first->second.Text()));
    }
}

}  // namespace

void CheckGuises(const Node& body)
{
    ForEachComponent(body, "GrummController", CheckController);
}

}  // namespace pack
