#pragma once

#include "TessNet/client/EncryptedTessNetter.h"

namespace grumm {

// The sender that the game uses. It signs in when the server first asks for a session, and from then on names that
// session in every batch.
class AuthenticatedTessNetter : public EncryptedTessNetter {
public:
    explicit AuthenticatedTessNetter(std::vector<std::string> endpoints, std::optional<Options> options = std::nullopt);

    // The last sign-in's reply; null before it, and after a session error.
    Shared<TessNetClient::TessNetSession> Session;

protected:
    void PopulateRequestHeaders(HttpHeaders& headers, const Options& options) override;
};

}  // namespace grumm
