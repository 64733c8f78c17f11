#pragma once

namespace grumm {

// A source of whole numbers, handed to code whose draws must all come from one seeded generator.
class IQWRandom {
public:
    virtual ~IQWRandom() = default;
    virtual int NextInt() = 0;
};

}  // namespace grumm
