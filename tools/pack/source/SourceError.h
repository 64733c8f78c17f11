#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace pack {

// Where something was written. Lines count from 1; 0 means the file as a whole.
struct Place {
    std::shared_ptr<const std::string> m_File;
    int m_Line = 0;

    static Place In(std::string file, int line = 0) { return {std::make_shared<std::string>(std::move(file)), line}; }
    std::string Text() const { return (m_File ? *m_File : "?") + ":" + std::to_string(m_Line > 0 ? m_Line : 1); }
};

// An author's mistake, worded as a compiler would: "file:line: error: what was expected".
class SourceError : public std::runtime_error {
public:
    SourceError(const Place& place, const std::string& message) : runtime_error(place.Text() + ": error: " + message) {}
};

}  // namespace pack
