/*
 * Keeps a list of all instances and, linked through the tokens, a first-in, first-out queue of the
 * free ones. CreateInstance adds to both, Take unlinks the oldest free token, and Return puts a
 * token back at the queue's end through Shelve. A token's m_PoolPosition must equal its index in
 * m_AllAssets, because Take, Owns and DestroyOldestFree rely on it. UpdateInstanceCount brings the
 * list to the target step by step.
 */
#include "bundles/pools/AssetPool.h"

#include "engine/core/Strings.h"

namespace grumm {

DESCRIBE(AssetPoolLimit)
{
    FIELD(AssetName);
    FIELD(EnableLimit);
    FIELD(Multiplier);
}

AssetPool::AssetPool(const Ref<Object>& reference, int target, Ref<Transform> parent, bool autoGrow)
    : AssetPool(std::make_shared<DefaultAssetFactory>(reference), AssetNameOf(reference), target, std::move(parent),
                autoGrow)
{
}

AssetPool::AssetPool(std::shared_ptr<IAssetFactory> factory, std::string name, int target, Ref<Transform> parent,
                     bool autoGrow)
    : m_AssetFactory(std::move(factory)), m_PoolName(std::move(name)), m_ParentTransform(std::move(parent)),
      m_TargetInstanceCount(std::max(target, 0)), m_AutoGrowMode(autoGrow)
{
    // Filling the pool up to this target then needs no reallocation.
    m_AllAssets.reserve(m_TargetInstanceCount);
}

float AssetPool::AverageCreateTime() const
{
    float total = 0;
    for (const AssetTokenPtr& token : m_AllAssets)
        total += token->m_CreateTime;
    // An empty pool gives 0 instead of dividing by zero.
    return m_AllAssets.empty() ? 0 : total / static_cast<float>(m_AllAssets.size());
}

Routine AssetPool::UpdateInstanceCount(YieldTimerPtr timer, ProgressReport onProgress)
{
    // Counted once at the start: with 4 steps the reports are 0, 0.25, 0.5 and 0.75.
    const auto steps = static_cast<float>(UpdateInstanceStepsRemaining());
    float step = 0;
    while (InstancesToBuild() != 0) {
        if (InstancesToBuild() < 0 && m_FreeCount == 0) {
            // Or a job that steps this one by hand would spin within the frame, and no return could come.
            timer->ForceYield();
        } else {
            InstancesToBuild() > 0 ? CreateInstance() : DestroyOldestFree();
            timer->OffsetLastYieldTime(-m_MaxAssetCreateTime);
            if (onProgress)
                onProgress(step++ / steps);
        }
        if (timer->ShouldYield()) {
            co_yield Wait::Frame();
            timer->ResumedFromYield();
        }
    }
}

void AssetPool::UpdateInstanceCountImmediately()
{
    // With this timer the job yields only to wait for a return.
    UpdateInstanceCount(YieldTimer::NeverYield()).Step();
}

AssetTokenPtr AssetPool::Take(std::source_location caller)
{
    if (m_FreeCount == 0) {
        if (!m_AutoGrowMode)
            ThrowExhausted();
        CreateInstance();
        // The target follows the growth, or the next UpdateInstanceCount would destroy the extra
        // instance. With 4 of 4 in use, a fifth take makes it 5.
        m_TargetInstanceCount = ActualInstances();
    }
    // The queue holds plain pointers; the list supplies the shared one.
    AssetTokenPtr token = m_AllAssets[TakeOldestFree().m_PoolPosition];
    if (debugLostAssets) {
        // Checked before the new place is written, so a missing instance is still reported with
        // the place noted earlier.
        CheckForLostAssets();
        token->m_DebugTakenStackTrace =
            Format("{0}({1},{2}): \n{3}", caller.file_name(), caller.line(), caller.column(), caller.function_name());
    }
    if (token->AssetTransform())
        token->AssetTransform()->SetParent(nullptr);
    token->OnTakenFromPool();
    // The free count has already dropped, so this instance is included.
    m_HighWatermark = std::max(m_HighWatermark, UsedInstances());
    return token;
}

AssetTokenPtr AssetPool::TryTake(std::source_location caller)
{
    // Passing the caller on makes the debug trace name the code that called TryTake, not this
    // line.
    return m_AutoGrowMode || m_FreeCount > 0 ? Take(caller) : nullptr;
}

void AssetPool::Return(AssetToken& token)
{
    // Shelving a free token again would corrupt the links of the queue, and a token from outside
    // the list must not enter it.
    if (token.m_IsFree || !Owns(token))
        return;
    if (debugLostAssets)
        CheckForLostAssets();
    // The token is told first, while its object is still as the user left it; Shelve then switches
    // it off and moves it.
    token.OnReturnToPool();
    Shelve(token);
}

void AssetPool::Destroy()
{
    m_OldestFree = m_NewestFree = nullptr;
    m_FreeCount = 0;
    // The list is emptied before the first token is destroyed, so a Return made meanwhile fails
    // Owns and does nothing. The exchanged list keeps the tokens alive through the loop.
    for (const AssetTokenPtr& token : std::exchange(m_AllAssets, {}))
        token->Destroy();
}

void AssetPool::DestroyWithHolder()
{
    Destroy();
    if (m_ParentTransform)
        engine::Destroy(m_ParentTransform->GetObject());
}

int AssetPool::CheckForLostAssets() const
{
    std::vector<std::string> lost;
    for (const AssetTokenPtr& token : m_AllAssets) {
        const std::string_view place = token->m_DebugTakenStackTrace;
        // Free instances are checked as well as those in use.
        if (!token->Asset())
            lost.push_back(Format("Instance {0} Taken At: {1}", token->Instance(),
                                  place.empty() ? "Enable AssetPool.debugLostAssets for details" : place));
    }
    if (!lost.empty())
        Log::Error(Format("[TrackBuilder] AssetPool:{0} has {1} missing asset instance(s). Assets from pools should "
                          "NEVER be destroyed manually, always returned. You need to find what object is destroying "
                          "the asset requested at:\n{2}",
                          m_PoolName, lost.size(), Join(lost, "\n")));
    return static_cast<int>(lost.size());
}

void AssetPool::CreateInstance()
{
    const double start = Time::Real();
    const AssetTokenPtr token = m_AssetFactory->Create(this, ActualInstances());
    // The position is the size before the append, which is the index the token gets.
    token->m_PoolPosition = m_AllAssets.size();
    m_AllAssets.push_back(token);
    Shelve(*token);
    // The time includes shelving.
    token->m_CreateTime = static_cast<float>(Time::Real() - start);
    m_MaxAssetCreateTime = std::max(m_MaxAssetCreateTime, token->m_CreateTime);
}

void AssetPool::DestroyOldestFree()
{
    // Needs at least one free instance.
    AssetToken& token = TakeOldestFree();
    token.Destroy();
    // Erasing may free the token, so it is destroyed and its position read beforehand. Later
    // tokens move down by one: removing position 1 of 4 turns 2 and 3 into 1 and 2.
    for (auto later = m_AllAssets.erase(m_AllAssets.begin() + token.m_PoolPosition); later != m_AllAssets.end();
         ++later)
        --(*later)->m_PoolPosition;
}

void AssetPool::Shelve(AssetToken& token)
{
    // In an empty queue the token becomes the oldest; otherwise the newest one links to it.
    token.m_IsFree = true;
    (m_NewestFree ? m_NewestFree->m_NextFree : m_OldestFree) = &token;
    m_NewestFree = &token;
    ++m_FreeCount;

    if (token.AssetSceneObject())
        token.AssetSceneObject()->SetActive(false);
    if (token.AssetTransform())
        token.AssetTransform()->SetParent(m_ParentTransform);
}

AssetToken& AssetPool::TakeOldestFree()
{
    AssetToken& token = *m_OldestFree;
    // The link is cleared because the token will be the last in the queue when it is shelved
    // again.
    m_OldestFree = std::exchange(token.m_NextFree, nullptr);
    // A stale m_NewestFree would make the next Shelve link behind a token in use and leave
    // m_OldestFree null.
    if (--m_FreeCount == 0)
        m_NewestFree = nullptr;
    token.m_IsFree = false;
    return token;
}

bool AssetPool::Owns(const AssetToken& token) const
{
    // Compares one slot instead of searching. A destroyed token keeps its old position, but that
    // slot is gone or holds another token.
    return token.m_PoolPosition < m_AllAssets.size() && m_AllAssets[token.m_PoolPosition].get() == &token;
}

void AssetPool::ThrowExhausted() const
{
    // The check also logs each missing instance before the throw, and its count chooses the
    // advice.
    const int lost = CheckForLostAssets();
    const std::string advice =
        lost > 0
            ? Format("{0} Assets are being destroyed instead of being returned to the pool which is very bad!", lost)
            : "Build larger pools or return some earlier.";
    throw std::runtime_error(
        Format("Asset Pool: {0} exhausted all {1} instances. {2}", m_PoolName, ActualInstances(), advice));
}

}  // namespace grumm
