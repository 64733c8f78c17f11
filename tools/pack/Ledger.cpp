/*
 * Stores the ledger as lines of text, reads it back, and compares an entry with the files on disk.
 * A source line opens an entry, and the reads, writes and refers lines after it belong to it. Load
 * and Save must therefore keep the same words and order of fields.
 */
#include "pack/Ledger.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace pack {

// Inputs are compared by stamp, outputs only by being there.
bool Ledger::Entry::IsCurrent(const Path& data) const
{
    return std::ranges::all_of(m_Inputs, [](const auto& input) { return StampOf(input.first) == input.second; }) &&
           std::ranges::all_of(m_Outputs, [&](const std::string& output) { return exists(data / output); });
}

Ledger Ledger::Load(const Path& file)
{
    Ledger ledger;
    std::ifstream text(file);
    // Stays null until the first source line; any other line before that makes the whole ledger
    // empty.
    Entry* entry = nullptr;
    for (std::string word, path; text >> word >> std::quoted(path);) {
        if (word == "source")
            entry = &ledger.m_Entries[path];
        else if (word == "reads" && entry)
            text >> entry->m_Inputs[path];
        else if (word == "writes" && entry)
            entry->m_Outputs.push_back(path);
        else if (word == "refers" && entry) {
            Mention& reference = entry->m_Mentions.emplace_back();
            std::string file;
            text >> std::quoted(reference.m_Name) >> std::quoted(file) >> reference.m_Place.m_Line >>
                std::quoted(reference.m_By);
            // On a refers line the first quoted text, read into path by the loop, is the kind.
            reference.m_Kind = path;
            reference.m_Place.m_File = std::make_shared<std::string>(file);
        } else
            return {};
    }
    // A file that cannot be opened, or a stamp that is no number, stops the loop short of the end.
    return text.eof() ? ledger : Ledger();
}

void Ledger::Save(const Path& file) const
{
    std::ostringstream text;
    for (const auto& [source, entry] : m_Entries) {
        text << "source " << std::quoted(source) << '\n';
        for (const auto& [input, stamp] : entry.m_Inputs)
            text << "  reads " << std::quoted(input) << ' ' << stamp << '\n';
        for (const std::string& output : entry.m_Outputs)
            text << "  writes " << std::quoted(output) << '\n';
        // A place without a file is written as "" and comes back as an empty name, not as null.
        for (const Mention& reference : entry.m_Mentions)
            text << "  refers " << std::quoted(reference.m_Kind) << ' ' << std::quoted(reference.m_Name) << ' '
                 << std::quoted(reference.m_Place.m_File ? *reference.m_Place.m_File : "") << ' '
                 << reference.m_Place.m_Line << ' ' << std::quoted(reference.m_By) << '\n';
    }
    WriteFile(file, text.str());
}

}  // namespace pack
