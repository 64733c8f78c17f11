#pragma once

#include "pack/source/Job.h"

namespace pack {

// Runs the converter that the ending of the job's source calls for. Converters.cpp holds the table of them.
void Convert(Job& job);

}  // namespace pack
