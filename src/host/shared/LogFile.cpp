/*
 * Appends dated lines to a file and counts its bytes, so that it is renamed aside before a line
 * would take it past the limit.
 */
#include "host/shared/LogFile.h"

#include "engine/core/DateTime.h"
#include "host/shared/DiskFiles.h"

#include <cstdio>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace engine {

LogFile::LogFile(std::string path, size_t maxBytes) : m_Path(std::move(path)), m_MaxBytes(maxBytes)
{
    MakeFoldersFor(m_Path);
    Open();
}

void LogFile::Write(const LogLine& line)
{
    std::string text = DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss.fff ") + DescribeLine(line);
    // Leaves one byte for the line break, so even the longest line fits a new file.
    text.resize(std::min(text.size(), m_MaxBytes - 1));
    text += '\n';

    if (m_Bytes + text.size() > m_MaxBytes) {
        // When the rename fails the count stays, so the next line that does not fit tries again.
        if (std::rename(m_Path.c_str(), (m_Path + ".old").c_str()) != 0)
            return;
        Open();
    }
    if (m_File.WriteAll(text))
        m_Bytes += text.size();
}

void LogFile::Open()
{
    m_File = Descriptor(m_Path.c_str(), O_WRONLY | O_CREAT | O_APPEND);
    // The file may hold lines of an earlier run, which count towards the limit.
    m_Bytes = m_File ? size_t(lseek(m_File.Number(), 0, SEEK_END)) : 0;
}

std::string DescribeLine(const LogLine& line)
{
    std::string text = fmt::format("{}: {}", EnumName(line.type), line.text);
    if (!line.where.empty())
        text += fmt::format(" ({})", line.where);
    return text;
}

void TellPlayer(std::string_view message)
{
    std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
}

}  // namespace engine
