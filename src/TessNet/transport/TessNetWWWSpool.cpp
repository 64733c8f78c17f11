#include "TessNet/transport/TessNetWWWSpool.h"

#include "TessNet/model/EditorWarning.h"
#include "engine/core/Strings.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"

namespace grumm {

DESCRIBE(TessNetWWWSpool) {}

namespace {

using WWWTask = TessNetWWWSpool::WWWTask;

void WarnOfError(std::string_view text)
{
    TessNetClient::WarnInEditor("TessNetWWWSpool: HTTP Error. {}", text);
}

// The task at the head of the queue, through its tries.
class RunningTask {
public:
    // The task must have a node.
    explicit RunningTask(WWWTask task) : m_Task(std::move(task)), m_Attempts(m_Task.endPoints.size()) { StartTry(); }

    void Silence() { m_Task.onWebRequestFinished = nullptr; }

    // True once the task has ended and its completion has run.
    bool Advance()
    {
        const bool timedOut = m_Task.Timeout > 0 && Time::UnscaledNow() - m_StartTime > m_Task.Timeout;
        if (timedOut)
            WarnOfError("Request timed out.");
        else if (!m_Request->IsDone() || FailOver())
            return false;
        Guarded(nullptr, [&] { m_Task.onWebRequestFinished(*m_Request, timedOut); });
        return true;
    }

private:
    static bool HasTriesLeft(int attempts) { return attempts < TessNetWWWSpool::RETRIES_PER_NODE; }

    bool FailOver()
    {
        const std::string error = m_Request->Error();
        if (error.empty())
            return false;
        WarnOfError(fmt::format("Failing over to another node. ({})", error));
        if (std::ranges::none_of(m_Attempts, HasTriesLeft)) {
            WarnOfError(fmt::format(" No more nodes to failover on. Passing error back to application. ({})", error));
            return false;
        }
        StartTry();
        return true;
    }

    int DrawNode() const
    {
        for (;;) {
            const int node = Random::Range(0, static_cast<int>(m_Attempts.size()));
            if (HasTriesLeft(m_Attempts[node]))
                return node;
        }
    }

    void StartTry()
    {
        const int node = DrawNode();
        ++m_Attempts[node];
        m_StartTime = Time::UnscaledNow();
        // The transfer outlasts the task's own limit a little, so that the limit is what ends it and no other node
        // is tried.
        constexpr double kGrace = 1;
        m_Request.emplace(HttpRequest{.url = TessNetWWWSpool::SanitiseEndpointUrl(m_Task.endPoints[node] + m_Task.path),
                                      .body = m_Task.postData,
                                      .headers = m_Task.headers,
                                      .maxReplyBytes = m_Task.maxReplyBytes,
                                      .deadlineSeconds = m_Task.Timeout > 0 ? m_Task.Timeout + kGrace
                                                                            : TessNetWWWSpool::kDeadlineSeconds});
    }

    WWWTask m_Task;
    std::vector<int> m_Attempts;  // by node
    std::optional<WebRequest> m_Request;
    float m_StartTime = 0;
};

struct Spool {
    std::deque<WWWTask> wwwQueue;
    std::unique_ptr<RunningTask> currentTask;
    int tasksMade = 0;
    int lastFrame = -1;

    void StartNextTask()
    {
        WWWTask task = std::move(wwwQueue.front());
        wwwQueue.pop_front();
        if (!task.endPoints.empty())
            currentTask = std::make_unique<RunningTask>(std::move(task));
    }

    void Advance()
    {
        if (!currentTask && !wwwQueue.empty())
            StartNextTask();
        else if (currentTask && currentTask->Advance())
            currentTask.reset();
    }
};

Static<Spool> s_Spool;

}  // namespace

void TessNetWWWSpool::SendRequest(WWWTask task)
{
    task.index = s_Spool->tasksMade++;
    s_Spool->wwwQueue.push_back(std::move(task));
}

void TessNetWWWSpool::ResetWWWSpoolQueue()
{
    s_Spool->wwwQueue.clear();
    if (s_Spool->currentTask)
        s_Spool->currentTask->Silence();
}

int TessNetWWWSpool::Count()
{
    return static_cast<int>(s_Spool->wwwQueue.size()) + (s_Spool->currentTask ? 1 : 0);
}

std::string TessNetWWWSpool::SanitiseEndpointUrl(std::string_view address)
{
    const bool hasProtocol =
        StartsWithIgnoreCase(address, PROTOCOL_PREFIX) || StartsWithIgnoreCase(address, PROTOCOL_PREFIX_SECURE);
    return fmt::format("{}{}", hasProtocol ? "" : PROTOCOL_PREFIX, address);
}

void TessNetWWWSpool::EnsureExists(SceneObject& holder)
{
    if (!World::FindComponent<TessNetWWWSpool>())
        holder.AddComponent<TessNetWWWSpool>();
}

void TessNetWWWSpool::OnCreated()
{
    GetObject().KeepOnLoad();
}

void TessNetWWWSpool::OnFrame()
{
    if (std::exchange(s_Spool->lastFrame, Time::FrameCount()) != Time::FrameCount())
        s_Spool->Advance();
}

}  // namespace grumm
