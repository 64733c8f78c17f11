#pragma once

#include "engine/core/Static.h"

#include <vector>

namespace engine {

// An empty list to work with, lent from a stock of used ones: calls that nest each get their own, and none allocates
// once the game is under way.
template <class T>
class Scratch : public std::vector<T> {
public:
    Scratch()
    {
        if (s_Stock->empty())
            return;
        this->swap(s_Stock->back());
        s_Stock->pop_back();
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch()
    {
        this->clear();
        s_Stock->push_back(std::move(*this));
    }

private:
    static inline Static<std::vector<std::vector<T>>> s_Stock;
};

}  // namespace engine
