#pragma once

#include "TessNet/client/BasicTessNetter.h"
#include "TessNet/transport/TessNetRandom.h"

namespace grumm {

// A sender that can scramble each batch with a key of its own. A reply that is marked as scrambled is unscrambled
// whatever the switch says.
class EncryptedTessNetter : public BasicTessNetter {
public:
    explicit EncryptedTessNetter(std::vector<std::string> endpoints, std::optional<Options> options = std::nullopt);

    // The key of the batch that was written last.
    std::string GetEncryptionKey() const;

    bool EncryptionEnabled = false;

protected:
    void PopulateRequestHeaders(HttpHeaders& headers, const Options& options) override;
    std::string GenerateRequestBytes(std::string envelope) const override;
    std::string ReadReplyText(const WebRequest& transfer) const override;

private:
    TessNetRandom m_ObfuscKeyGenerator;
};

}  // namespace grumm
