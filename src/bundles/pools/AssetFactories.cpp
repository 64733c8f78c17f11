/*
 * Creates pool instances by copying either one fixed object or a shuffled set. The shuffled
 * factory walks its list with m_Pos and shuffles again after each round. SharedDraws predicts the
 * random values this uses, so it must change together with the constructor, Create and Reshuffle.
 */
#include "bundles/pools/AssetFactories.h"

#include "base/random/RandomUtils.h"

namespace grumm {

AssetTokenPtr DefaultAssetFactory::Create(const Ref<IAssetTokenHandler>& requestingPool, int instance)
{
    AssetTokenPtr token = AssetToken::InstantiateFromReference(requestingPool, referenceObject, instance);
    // Runs before the pool gets the token and shelves it.
    if (assetCreationCallback)
        assetCreationCallback(*token);
    return token;
}

TrackAssetFactory::TrackAssetFactory(std::vector<Reference> references) : m_References(std::move(references))
{
    if (m_References.empty())
        throw std::invalid_argument("Expected at least one reference object to create instances from.");
    for (const Reference& reference : m_References)
        m_MaxReferenceLoadTime = std::max(m_MaxReferenceLoadTime, reference.loadTime);
    Random_Shuffle::Shuffle(m_References);
}

AssetTokenPtr TrackAssetFactory::Create(const Ref<IAssetTokenHandler>& requestingPool, int instance)
{
    // From -1, three references deal 0, 1 and 2; the fourth call reshuffles and deals 0.
    if (++m_Pos == ReferenceCount()) {
        Reshuffle();
        m_Pos = 0;
    }
    return AssetToken::InstantiateFromReference(requestingPool, GetReference(m_Pos), instance);
}

uint64_t TrackAssetFactory::SharedDraws(int references, int instances)
{
    if (references < 2)
        return 0;
    // A shuffle draws once for each place but the first: once made, and at each round after the first.
    const int rounds = 1 + (instances > 0 ? (instances - 1) / references : 0);
    // For 4 references and 9 instances: 1 + 8 / 4 = 3 rounds of 3 draws, 9 in all.
    return uint64_t(rounds) * uint64_t(references - 1);
}

void TrackAssetFactory::Reshuffle()
{
    if (m_References.size() < 2)
        return;
    const Ref<Object> lastDealt = m_References.back().reference;
    Random_Shuffle::Shuffle(m_References);
    // If C was dealt last and the shuffle gives C A B, the round becomes B A C. The swap draws no
    // random value.
    if (m_References.front().reference == lastDealt)
        std::swap(m_References.front(), m_References.back());
}

}  // namespace grumm
