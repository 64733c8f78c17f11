/*
 * Describes an event's start and length, leaving its stage out.
 */
#include "kits/sequencer/SequenceEvent.h"

namespace kits {

DESCRIBE(SequenceEvent)
{
    FIELD(m_Time);
    FIELD(m_Duration);
}

}  // namespace kits
