#pragma once

#include "engine/core/Log.h"
#include "host/shared/Descriptor.h"

#include <string>

namespace engine {

// The log on the disk, each line written at once so that a crash loses none. At its size limit the file replaces
// "<path>.old" and a new one begins. Lines that the disk refuses are dropped.
class LogFile final : public LogSink {
public:
    explicit LogFile(std::string path, size_t maxBytes = 1 << 20);

    void Write(const LogLine& line) override;

private:
    void Open();

    std::string m_Path;
    size_t m_MaxBytes;
    size_t m_Bytes = 0;
    Descriptor m_File;
};

// "Error: the text (where)"
std::string DescribeLine(const LogLine& line);

// Prints on the terminal, which is kept for what the player must know.
void TellPlayer(std::string_view message);

}  // namespace engine
