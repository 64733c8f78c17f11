#pragma once

#include "Prelude.h"
#include "engine/core/Host.h"
#include "host/shared/LogFile.h"

#include <optional>

namespace grumm::sim {

// The driver's end of the log. It notes the errors that no script has allowed.
class ErrorWatch final : public LogSink {
public:
    // With an empty path there is no log file. When `echoes`, every line is printed too.
    ErrorWatch(const std::string& logPath, bool echoes);

    // Lets the lines that contain this text pass.
    void Allow(std::string text) { m_Allowed.push_back(std::move(text)); }
    // Those that the game is meant to log when it cannot reach a server.
    void AllowOfflineErrors();

    // The first error since the last call that is not allowed.
    std::optional<std::string> TakeFailure();
    // Allowed ones too.
    int Count() const { return m_Count; }

private:
    void Write(const LogLine& line) override;

    std::optional<LogFile> m_File;
    bool m_Echoes;
    std::vector<std::string> m_Allowed;
    std::vector<std::string> m_Unjudged;
    int m_Count = 0;
    Host::Provision<LogSink> m_Provision{*this};
};

}  // namespace grumm::sim
