/*
 * Brings a data folder up to date by redoing only the sources whose ledger entry is no longer
 * current. Pack builds a Packer and calls Run once. Plan records the current sources as they are
 * and turns the rest into tasks, which worker threads convert. After that a single thread commits
 * the results in source order, assembles themes and bundles from the recorded outputs, and may run
 * the checks. Outputs go to the staging folder and mistakes gather in the report; Run ends in
 * Accept when there are none, and in Refuse otherwise.
 */
#include "pack/Packer.h"

#include "pack/Converters.h"
#include "pack/Ledger.h"
#include "pack/Staging.h"
#include "pack/bundle/Bundles.h"
#include "pack/check/Catalogue.h"
#include "pack/check/Classes.h"
#include "pack/check/Crafting.h"
#include "pack/check/References.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <thread>

namespace pack {
namespace {

namespace fs = std::filesystem;

// Stands in the ledger for the work that follows all sources.
const std::string kAssembly = "(themes and bundles)";

// One source with the result of its conversion: the job gathers what was read and made, and an
// empty m_Error means success.
struct Task {
    Job m_Job;
    std::string m_Error;
};

// Applies to folder names as well as file names, and FindSources does not enter a folder that
// fails it. So "_drafts/a.yaml" and "a.yaml~" are both left out.
bool IsSourceName(const std::string& name)
{
    return !name.starts_with('_') && !name.starts_with('.') && !name.ends_with('~');
}

std::set<std::string> FindSources(const Path& content)
{
    // A set puts the sources in name order, so tasks and their errors do not depend on the order
    // in which the disk lists the files.
    std::set<std::string> sources;
    for (fs::recursive_directory_iterator entry(content), end; entry != end; ++entry) {
        if (!IsSourceName(entry->path().filename().string()))
            entry.disable_recursion_pending();
        else if (entry->is_regular_file())
            sources.insert(entry->path().lexically_relative(content).string());
    }
    return sources;
}

// Exceptions are turned into text here because one that left a worker thread would end the whole
// program. Commit reads the text after the threads have been joined.
void RunTask(Task& task, const std::function<void(Job&)>& work)
{
    try {
        work(task.m_Job);
    } catch (const SourceError& error) {
        task.m_Error = error.what();
        // A message that starts with another file, such as an included one, does not show which
        // source led there, so the source is added.
        if (!task.m_Error.starts_with(task.m_Job.SourceFile().string()))
            task.m_Error += " (while packing " + task.m_Job.Source() + ")";
    } catch (const std::exception& error) {
        task.m_Error = SourceError(task.m_Job.Where(), error.what()).what();
    }
}

// Each worker draws the next index from a shared counter until it runs past the end, so a task
// goes to exactly one worker and needs no lock. Three tasks on eight cores start three threads; no
// tasks start none.
void RunInParallel(std::vector<Task>& tasks)
{
    std::atomic<size_t> next = 0;
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of 1. The
    // vector is declared after the counter, so its threads are joined before the counter they use
    // is destroyed.
    std::vector<std::jthread> workers(
        std::min<size_t>(tasks.size(), std::max(1u, std::thread::hardware_concurrency())));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (size_t index = next++; index < tasks.size(); index = next++)
                RunTask(tasks[index], Convert);
        });
    }
}

class Packer {
public:
    // The empty component makes "out/data" and "out/data/" alike: both give the ledger
    // "out/data.ledger".
    explicit Packer(const PackOptions& options)
        : m_Options(options), m_LedgerFile((options.m_Data / "").parent_path().string() + ".ledger"),
          m_Before(Ledger::Load(m_LedgerFile)), m_Staging(options.m_Data)
    {
    }

    PackReport Run()
    {
        fs::create_directories(m_Options.m_Data);
        // A theme's or bundle's marker that cannot be read is told as any other mistake, and nothing is packed.
        try {
            m_Layout = Layout::Read(Roots());
        } catch (const SourceError& error) {
            m_Report.m_Errors.push_back(error.what());
            Refuse();
            return m_Report;
        }
        std::vector<Task> tasks = Plan();
        // The descriptions are read only when something is to be packed.
        if (!tasks.empty() && !m_Options.m_Classes.empty()) {
            // One constant set of descriptions is shared by the jobs, and is handed out before the
            // threads start.
            const std::shared_ptr<const Classes> classes = Classes::Load(m_Options.m_Classes);
            for (Task& task : tasks)
                task.m_Job.UseClasses(classes);
        }
        RunInParallel(tasks);
        // Commits change the ledger, the makers and the staging, none of which has a lock, so they
        // wait until the workers are done. Of two redone sources that make the same output, the
        // first by name gets it and the second is told of the clash.
        for (Task& task : tasks)
            Commit(task);
        Assemble();
        // What a failed source would have made is missing, so its mistakes are mended first. The references are found
        // by the checks against the descriptions, so a data folder is packed with them always or never.
        if (m_Report.m_Errors.empty() && !m_Options.m_Classes.empty()) {
            // Staged files are preferred to those in the data, so the checks see the pack as it
            // would be once accepted. They are given the whole of m_After, since an unchanged
            // source may refer to something that has just gone.
            const auto locate = [&](const std::string& place) { return m_Staging.Locate(place); };
            for (std::string& error : FindMissingReferences(m_After, locate, m_PartsFolder))
                m_Report.m_Errors.push_back(std::move(error));
            const std::shared_ptr<const Classes> classes = Classes::Load(m_Options.m_Classes);
            for (std::string& error : FindWrongIngredients(m_After, locate, *classes))
                m_Report.m_Errors.push_back(std::move(error));
            for (std::string& error : FindCraftingSlips(m_After, locate, *classes))
                m_Report.m_Errors.push_back(std::move(error));
        }
        if (m_Report.m_Errors.empty())
            Accept();
        else
            Refuse();
        return m_Report;
    }

private:
    // The content has to come first, because Layout::Read takes the front root as the content.
    std::vector<Path> Roots() const
    {
        std::vector<Path> roots = m_Options.m_IncludeRoots;
        roots.insert(roots.begin(), m_Options.m_Content);
        return roots;
    }

    // Current sources are recorded at once, so that FindClash can later hold the redone ones
    // against them. A source that has gone from the content gets no entry in m_After, which is how
    // its outputs come to be stale.
    std::vector<Task> Plan()
    {
        std::vector<Task> tasks;
        for (const std::string& source : FindSources(m_Options.m_Content)) {
            const auto known = m_Before.m_Entries.find(source);
            if (known != m_Before.m_Entries.end() && known->second.IsCurrent(m_Options.m_Data))
                Record(source, known->second);
            else
                tasks.push_back({Job(Roots(), source)});
        }
        return tasks;
    }

    // A clash counts as a failed conversion: none of the source's outputs is written, and its last
    // entry is kept.
    void Commit(Task& task)
    {
        if (task.m_Error.empty())
            task.m_Error = FindClash(task.m_Job);
        if (task.m_Error.empty())
            WriteOutputs(task.m_Job);
        else
            KeepLastGood(task);
    }

    // Compares places rather than output names. A part at "../data.parts/Dark/a.json" therefore
    // does not clash with the light "Dark/a.json" that the assembly makes.
    std::string FindClash(const Job& job) const
    {
        for (const auto& [output, bytes] : job.Outputs()) {
            if (const auto maker = m_Makers.find(PlaceOf(job, output)); maker != m_Makers.end())
                return SourceError(job.Where(), output + " is also made from " + maker->second).what();
        }
        return {};
    }

    void WriteOutputs(const Job& job)
    {
        Ledger::Entry entry{job.Inputs(), {}, job.Mentions()};
        // The program and the theme marker are inputs even of a source that does not read them.
        // The marker decides whether outputs lie in the data or in the parts folder, so a change
        // to it has to make the entry stale. For "Dark/a/b.yaml" it is "Dark/Theme.index.yaml".
        entry.m_Inputs[m_Options.m_Program.string()] = StampOf(m_Options.m_Program);
        const Path marker = m_Options.m_Content / Layout::ThemeMarkerOf(job.Source());
        entry.m_Inputs[marker.string()] = StampOf(marker);
        for (const auto& [output, bytes] : job.Outputs())
            m_Staging.Write(entry.m_Outputs.emplace_back(PlaceOf(job, output)), bytes);
        Record(job.Source(), entry);
        // Adds 1 for a source and 0 for the assembly. Assemble reads this count to learn whether
        // any source was redone.
        m_Report.m_Packed += job.Source() != kAssembly;
    }

    // Where an output lies, from the data folder.
    std::string PlaceOf(const Job& job, const std::string& output) const
    {
        // With the data in "out/data", a part "Dark/a.json" lies at "../data.parts/Dark/a.json".
        // What the assembly makes goes into the data even below a bundled theme.
        return job.Source() != kAssembly && m_Layout.IsPart(output) ? m_PartsFolder + output : output;
    }

    void Assemble()
    {
        if (m_Layout.m_Folders.empty() && !m_Layout.m_HasManifest)
            return;
        const auto known = m_Before.m_Entries.find(kAssembly);
        // With nothing redone, m_After holds only entries taken from m_Before, so equal counts
        // mean equal sources; the 1 is the assembly's own entry. Five sources and an assembly
        // before, five sources now: 5 + 1 == 6. With one source deleted, 4 + 1 != 6 and the
        // assembly runs again. The test of known covers a ledger of six sources without an
        // assembly, where the counts could match by chance.
        const bool hasSameSources = m_Report.m_Packed == 0 && m_After.m_Entries.size() + 1 == m_Before.m_Entries.size();
        if (hasSameSources && known != m_Before.m_Entries.end() && known->second.IsCurrent(m_Options.m_Data))
            return Record(kAssembly, known->second);

        std::map<std::string, Path> packed;
        // Keys lose the parts folder, so "../data.parts/Dark/a.json" is found as "Dark/a.json".
        // The assembly has no entry in m_After yet, so its own earlier outputs are not among them.
        for (const std::string& place : OutputsOf(m_After))
            packed[place.substr(place.starts_with(m_PartsFolder) ? m_PartsFolder.size() : 0)] = m_Staging.Locate(place);
        Task task{Job(Roots(), kAssembly)};
        RunTask(task, [&](Job& job) { AssembleBundles(job, m_Layout, packed); });
        Commit(task);
    }

    // The rest of the pack goes on with what the source made last, so that as many mistakes as can be are told at once.
    void KeepLastGood(const Task& task)
    {
        m_Report.m_Errors.push_back(task.m_Error);
        if (const auto known = m_Before.m_Entries.find(task.m_Job.Source()); known != m_Before.m_Entries.end())
            Record(known->first, known->second);
    }

    // Only a wholly accepted pack reaches the data and the ledger.
    void Accept()
    {
        // The assembly reads staged files, whose paths are gone after publishing, so the ledger
        // has to name their final paths. This must come before Publish, which forgets the staged
        // places and would leave Published returning the paths unchanged.
        for (auto& [source, entry] : m_After.m_Entries) {
            std::map<std::string, uint64_t> inputs;
            for (const auto& [input, stamp] : entry.m_Inputs)
                inputs.emplace(m_Staging.Published(input).string(), stamp);
            entry.m_Inputs = std::move(inputs);
        }
        m_Staging.Publish();
        RemoveStaleOutputs();
        // Saved last, so an exception in the steps before leaves the former ledger in place.
        m_After.Save(m_LedgerFile);
    }

    // The ledger stays as it was, so that each source that the refused pack redid is redone by the next, and the
    // mistakes are told until they are mended.
    void Refuse()
    {
        m_Staging.Discard();
        m_Report.m_Packed = 0;
    }

    void Record(const std::string& source, const Ledger::Entry& entry)
    {
        m_After.m_Entries[source] = entry;
        for (const std::string& output : entry.m_Outputs)
            m_Makers[output] = source;
    }

    static std::set<std::string> OutputsOf(const Ledger& ledger)
    {
        std::set<std::string> outputs;
        for (const auto& [source, entry] : ledger.m_Entries)
            outputs.insert(entry.m_Outputs.begin(), entry.m_Outputs.end());
        return outputs;
    }

    void RemoveStaleOutputs()
    {
        const std::set<std::string> wanted = OutputsOf(m_After);
        for (const std::string& output : OutputsOf(m_Before)) {
            // fs::remove returns false for a file that is already gone, which is then not counted
            // as removed.
            if (wanted.contains(output) || !fs::remove(m_Options.m_Data / output))
                continue;
            ++m_Report.m_Removed;
            Path folder = Path(output).parent_path();
            // Climbs from the removed file and deletes folders left empty. For "Dark/a/b.json" it
            // tries "Dark/a", then "Dark", and stops at the empty path, so the data folder itself
            // stays. For a part it can reach "..", which is not empty because it holds the data
            // folder.
            for (; !folder.empty() && fs::is_empty(m_Options.m_Data / folder); folder = folder.parent_path())
                fs::remove(m_Options.m_Data / folder);
        }
    }

    // Only a reference, so the options must outlive the Packer; in Pack they do.
    const PackOptions& m_Options;
    Path m_LedgerFile;
    // Built from m_LedgerFile, so it has to be declared after it: "out/data.ledger" gives
    // "../data.parts/".
    std::string m_PartsFolder = "../" + m_LedgerFile.stem().string() + ".parts/";
    Layout m_Layout;
    // What the last accepted pack recorded, left unchanged here; m_After starts empty and is
    // filled through Record.
    Ledger m_Before;
    Ledger m_After;
    Staging m_Staging;
    std::map<std::string, std::string> m_Makers;  // the source of each output that is up to date
    PackReport m_Report;
};

}  // namespace

PackReport Pack(const PackOptions& options)
{
    return Packer(options).Run();
}

}  // namespace pack
