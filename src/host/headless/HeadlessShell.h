#pragma once

#include "host/shared/PosixShell.h"

#include <vector>

namespace engine {

// A shell with nobody in front of it. It notes what it was asked to do.
class HeadlessShell final : public PosixShell {
public:
    void Minimise() override { ++timesMinimised; }
    void CopyToClipboard(const std::string& text) override { clipboard = text; }
    bool OpenUrl(const std::string& url) override
    {
        openedUrls.push_back(url);
        return hasBrowser;
    }

    int timesMinimised = 0;
    std::string clipboard;
    std::vector<std::string> openedUrls;
    bool hasBrowser = true;  // false: each address is noted, but reported as not opened
};

}  // namespace engine
