#pragma once

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/client/TessNetterDefinitions.h"

namespace grumm {

// Owns the senders, one for each definition, and runs their heartbeats. It lasts over scene loads.
class TessNetterManager : public Component {
    TYPE(TessNetterManager, Component);

public:
    // Found or made, and initialised, at the first use.
    static Ref<TessNetterManager> Instance();

    // By its exact name; an empty name gives the first. Empty when there is no such sender.
    Ref<AuthenticatedTessNetter> GetTessNetter(std::string_view name = {}) const;
    Ref<AuthenticatedTessNetter> operator[](std::string_view name) const { return GetTessNetter(name); }

    const std::string& ClientBuildType() const { return m_ClientBuildType; }
    const std::string& AppVersion() const { return m_AppVersion; }
    bool UseDevServer() const { return m_UseDevServer; }
    // Stored beside data from the server, so that a switch of server is noticed.
    std::string ServerType() const { return m_UseDevServer ? "Dev" : "Live"; }

    // Whether the senders scramble their requests.
    bool UsingEncryption() const { return m_UseEncryption; }
    void SetUsingEncryption(bool enabled);

private:
    struct NamedSender {
        std::string name;
        std::unique_ptr<AuthenticatedTessNetter> sender;
    };

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void Init();
    void ReadBuildConfig();
    std::vector<std::string> SeedsOf(const TessNetterDefinitions::TessNetter& definition) const;
    void BuildSender(const TessNetterDefinitions::TessNetter& definition);

    std::vector<NamedSender> m_Senders;
    std::string m_ClientBuildType;
    std::string m_AppVersion;
    bool m_UseDevServer = false;
    bool m_UseEncryption = false;
    bool m_Initialized = false;
};

}  // namespace grumm
