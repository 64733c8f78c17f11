#pragma once

#include "Prelude.h"

namespace grumm {

// A designer's remark on an object.
class Note : public Component {
    TYPE(Note, Component);

public:
    std::string note;
};

}  // namespace grumm
