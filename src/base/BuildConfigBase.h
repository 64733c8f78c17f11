#pragma once

#include <string>
#include <string_view>

namespace grumm {

// A table of texts that are fixed when the game is built.
class BuildConfigBase {
public:
    virtual ~BuildConfigBase() = default;
    virtual BuildConfigBase& Instance() = 0;
    virtual std::string GetData(std::string_view key) const = 0;

protected:
    BuildConfigBase* _instance = nullptr;
};

}  // namespace grumm
