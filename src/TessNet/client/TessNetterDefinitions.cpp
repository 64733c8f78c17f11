/*
 * Names the fields of the definitions asset and of its sender entries to the engine's type
 * description.
 */
#include "TessNet/client/TessNetterDefinitions.h"

namespace grumm {

DESCRIBE(TessNetterDefinitions::TessNetter)
{
    FIELD(Name);
    FIELD(RequestTimeout);
    FIELD(DevSeedAddresses);
    FIELD(LiveSeedAddresses);
    FIELD(NodeHosts);
    FIELD(Options);
}

DESCRIBE(TessNetterDefinitions)
{
    FIELD(TessNetters);
}

}  // namespace grumm
