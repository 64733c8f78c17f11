#pragma once

#include "services/localisation/LocalisationManager.h"

namespace grumm {

// The server's document "StaticConfiguration", kept in the profile: the oldest client that the server accepts, where to
// get a newer one, and a few texts in each language. Each T is instantiated in the .cpp file.
template <class T>
class TessNetStaticConfig : public SingletonComponent<T> {
public:
    // "0.0.0" until a document names one.
    std::string requiredServerVersion() const;
    void SetRequiredServerVersion(const std::string& version);
    std::string updateUrl() const;
    void SetUpdateUrl(const std::string& url);

    // Asks the server for the document. The stored one stays unless a JSON object comes back.
    void UpdateStaticConfig();
    // Reads the stored document. A value of the wrong kind throws.
    void Unpack();
    // From the table of the current language, or else the English one.
    std::string GetLocalisation(TextId id);

protected:
    void OnFirstFrame() override;

private:
    void Store(const std::string& documentText);

    std::string p_CurrnetLang;
    std::optional<OrderedMap<std::string, std::string>> p_Loca;
};

class GRR2StaticConfig : public TessNetStaticConfig<GRR2StaticConfig> {
    TYPE(GRR2StaticConfig, TessNetStaticConfig<GRR2StaticConfig>);
};

}  // namespace grumm
