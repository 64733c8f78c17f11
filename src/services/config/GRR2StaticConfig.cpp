/*
 * Keeps the server's static document in the profile and serves a required version, an update
 * address and translated texts from it. The first frame unpacks the stored copy and then asks for
 * a fresh one; a reply that parses goes through Store, which saves it and unpacks again. Version
 * and address live in the profile settings, while the texts are held in memory for one language,
 * so GetLocalisation unpacks again when the language has changed.
 */
#include "services/config/GRR2StaticConfig.h"

#include "TessNet/client/TessNetterManager.h"
#include "TessNet/wire/StaticDataAPI/Core.h"
#include "profile/settings/SettingKeys.h"
#include "profile/settings/UserBase.h"

namespace grumm {

using namespace TessNetClient::StaticDataAPI::Core;

DESCRIBE(GRR2StaticConfig) {}

namespace {

constexpr std::string_view kBuiltInUpdateUrl = "https://store.invalid/grumm";

// Accepts a JSON object only; an array or a plain value is logged and dropped like a text that
// does not parse.
std::optional<Json> ParseDocument(std::string_view text)
{
    std::optional<Json> document = Json::Parse(text);
    if (document && document->IsObject())
        return document;
    Log::Error("[TessNetStaticConfig] Ignoring a document that is no JSON object.");
    return std::nullopt;
}

std::string CurrentLanguage()
{
    const Ref<LocalisationManager> localisation = LocalisationManager::Instance();
    return localisation ? localisation->CurrentLanguage() : "";
}

std::optional<OrderedMap<std::string, std::string>> TableFor(const std::string& language, const Json& tables)
{
    if (!tables.IsObject())
        throw std::runtime_error("Expected an object of text tables but found " + std::string(tables.KindName()));
    // English stands in for a language without a table of its own, but not for single texts
    // missing from one that exists. With neither table the result is empty.
    const Json* table = tables.Contains(language) ? tables.Find(language) : tables.Find("en");
    if (!table)
        return std::nullopt;
    OrderedMap<std::string, std::string> texts;
    for (const auto& [id, text] : table->AsObject())
        texts.emplace(id, text.AsString());
    return texts;
}

}  // namespace

template <class T>
std::string TessNetStaticConfig<T>::requiredServerVersion() const
{
    return UserBase::Instance()->Get(keys::kRequiredClientVersion);
}

template <class T>
void TessNetStaticConfig<T>::SetRequiredServerVersion(const std::string& version)
{
    UserBase::Instance()->Set(keys::kRequiredClientVersion, version);
}

template <class T>
std::string TessNetStaticConfig<T>::updateUrl() const
{
    return UserBase::Instance()->Find(keys::kUpdateUrl).value_or(std::string(kBuiltInUpdateUrl));
}

template <class T>
void TessNetStaticConfig<T>::SetUpdateUrl(const std::string& url)
{
    UserBase::Instance()->Set(keys::kUpdateUrl, url);
}

template <class T>
void TessNetStaticConfig<T>::OnFirstFrame()
{
    // A stored document with a wrong value must not keep a good one from being fetched.
    Guarded(this, [this] { Unpack(); });
    UpdateStaticConfig();
}

template <class T>
void TessNetStaticConfig<T>::UpdateStaticConfig()
{
    const auto request = std::make_shared<GetStaticDocumentRequest>();
    request->DocumentName = "StaticConfiguration";
    const Callback<TessNetRequest&> onReply(this, [this](TessNetRequest& answered) {
        if (const auto reply = answered.ResponseAs<GetStaticDocumentResponse>())
            Store(reply->DocumentText);
        else
            Log::Info("[TessNetStaticConfig] Could not find new global config.");
    });
    TessNetterManager::Instance()->GetTessNetter()->Ask(request, onReply);
}

template <class T>
void TessNetStaticConfig<T>::Store(const std::string& documentText)
{
    // Checked before the write, so that a bad reply does not overwrite the stored document.
    if (!ParseDocument(documentText))
        return;
    UserBase::Instance()->Set(keys::kStaticConfigCache, documentText);
    Unpack();
}

template <class T>
void TessNetStaticConfig<T>::Unpack()
{
    // Set before the early return below: otherwise, with nothing stored, GetLocalisation would see
    // a changed language and unpack on each call.
    p_CurrnetLang = CurrentLanguage();
    const std::string text = UserBase::Instance()->Get(keys::kStaticConfigCache);
    if (text.empty()) {
        Log::Info("[TessNetStaticConfig] Tried to unpack cache but cannot find any cached data.");
        return;
    }
    const Json document = ParseDocument(text).value_or(Json());
    if (const Json* version = document.Find("$RequiredClientVersionAndroid"))
        SetRequiredServerVersion(version->AsString());
    if (const Json* url = document.Find("$UpdatePathAndroid"))
        SetUpdateUrl(url->AsString());
    // The texts come last, so a table of the wrong kind throws after version and address have been
    // saved. Without a table, p_Loca keeps what it had.
    if (const Json* tables = document.Find("$Localisation")) {
        if (auto texts = TableFor(p_CurrnetLang, *tables))
            p_Loca = std::move(texts);
    }
}

template <class T>
std::string TessNetStaticConfig<T>::GetLocalisation(TextId id)
{
    if (CurrentLanguage() != p_CurrnetLang)
        Unpack();
    // No table at all gives an empty text, while a table without the key gives a visible marker
    // with the id's name.
    if (!p_Loca) {
        Log::Error("[TessNetStaticConfig] Tried to get dynamic localisation but no localisation is present.");
        return {};
    }
    if (const std::string* text = p_Loca->Find(id.Name()))
        return *text;
    Log::Error("[TessNetStaticConfig] Tried to get dynamic localisation but key not found localisation is present.");
    return Format("MISSING_TEXT_{0}", id.Name());
}

// The template bodies are in this .cpp file, so another T needs a line like this one or it will
// not link.
template class TessNetStaticConfig<GRR2StaticConfig>;

}  // namespace grumm
