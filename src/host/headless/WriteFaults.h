#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct CountingVfs;

// Writes that go wrong on purpose, to try what the game does when the disk lets it down. Every write that reaches the
// files or the device store's database is counted, from 1: a whole file, an append, and each of the database's own
// writes and truncations. One of them can fail as on a full disk, and the process can be killed just before one, which
// leaves the disk as a kill at any moment between the two writes would.
//
// Only the headless host counts, while it lives: nothing here can be reached from the game's window.
class WriteFaults {
public:
    // What a kill hears of, just before it: whether it falls inside a save of the device store.
    using LastWords = std::function<void(bool inStore)>;

    WriteFaults();
    ~WriteFaults();
    WriteFaults(const WriteFaults&) = delete;

    int64_t Count() const { return m_Count; }
    // The write of this number fails, and those after it succeed. 0 fails none.
    void FailWrite(int64_t number) { m_Failing = number; }
    // Just before the write of this number, `lastWords` is called and the process is killed. 0 kills at none.
    void KillAtWrite(int64_t number, LastWords lastWords);

    // Counts a write. False when it is to fail.
    bool Next(bool inStore = false);

private:
    int64_t m_Count = 0;
    int64_t m_Failing = 0;
    int64_t m_Killing = 0;
    LastWords m_LastWords;
    std::unique_ptr<CountingVfs> m_Vfs;
};

}  // namespace engine
