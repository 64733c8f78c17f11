/*
 * Each batch moves a key generator one step, and the key drawn from its state goes into a header
 * and scrambles the body. Replies carry their own key in the same header, so reading one does not
 * depend on the generator.
 */
#include "TessNet/client/EncryptedTessNetter.h"

#include "TessNet/transport/Scrambling.h"
#include "engine/core/Clock.h"
#include "engine/core/Host.h"

namespace grumm {

EncryptedTessNetter::EncryptedTessNetter(std::vector<std::string> endpoints, std::optional<Options> options)
    : BasicTessNetter(std::move(endpoints), options)
{
    // The words are computed unsigned, so they wrap on overflow. Seeds 4 and 2 give low 5 and high
    // 2, hence 5, 2, 10 and 3.
    const uint32_t low = Host::Get<Clock>().NextSeed() | 1;  // the generator refuses all zeroes
    const uint32_t high = Host::Get<Clock>().NextSeed();
    m_ObfuscKeyGenerator.ReSeed(std::array{int32_t(low), int32_t(high), int32_t(low * high), int32_t(low - high)});
}

std::string EncryptedTessNetter::GetEncryptionKey() const
{
    return kCompressedMark + m_ObfuscKeyGenerator.ExportSeedHash();
}

void EncryptedTessNetter::PopulateRequestHeaders(HttpHeaders& headers, const Options& options)
{
    BasicTessNetter::PopulateRequestHeaders(headers, options);
    // The only step per batch: GenerateRequestBytes runs later and must find the same state, or
    // the body would not match the key in the header.
    m_ObfuscKeyGenerator.Next();
    if (EncryptionEnabled)
        headers.emplace_back(kScramblingHeader, GetEncryptionKey());
}

std::string EncryptedTessNetter::GenerateRequestBytes(std::string envelope) const
{
    return EncryptionEnabled ? Encrypt(std::move(envelope), GetEncryptionKey(), ScrambleDirection::Compress) : envelope;
}

std::string EncryptedTessNetter::ReadReplyText(const WebRequest& transfer) const
{
    const std::optional<std::string> key = transfer.Header(kScramblingHeader);
    return key ? Encrypt(transfer.Bytes(), *key, ScrambleDirection::Decompress, kEnvelopeReplyBytes) : transfer.Bytes();
}

}  // namespace grumm
