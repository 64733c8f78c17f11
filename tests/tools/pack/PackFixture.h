/*
 * Gives each test a temporary folder with content and data in it, and runs the packer over them.
 * Packed and ExpectMistakes write one source, pack the whole content folder and look at the
 * result. Files stay between these calls, so each run of the packer starts from what the last one
 * left.
 */
#pragma once

#include "pack/Packer.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace pack {

// A content folder and a data folder that last for one test.
class PackFixture : public testing::Test {
protected:
    ~PackFixture() override { std::filesystem::remove_all(m_Folder); }

    Path Content(const std::string& name = "") const { return m_Folder / "content" / name; }
    Path Data(const std::string& name = "") const { return m_Folder / "data" / name; }
    void Write(const std::string& name, const std::string& text) const { WriteFile(Content(name), text); }
    // A file that is not there reads as "missing", so a test can compare its absence like any
    // other text.
    std::string Output(const std::string& name) const { return ReadFile(Data(name)).value_or("missing"); }
    PackReport Repack() const { return Pack({Content(), Data(), {m_Folder / "shared"}, m_Folder / "program"}); }

    // Packs one more source, which must be sound, and returns one output.
    std::string Packed(const std::string& source, const std::string& text, const std::string& output) const
    {
        Write(source, text);
        // An error is noted as a failure, but the output is still returned.
        EXPECT_THAT(Repack().m_Errors, testing::IsEmpty());
        return Output(output);
    }

    struct Mistake {
        const char* m_Text;
        int m_Line;
        const char* m_Message;
    };

    void ExpectMistakes(const std::string& source, std::initializer_list<Mistake> mistakes) const
    {
        for (const auto& [text, line, message] : mistakes) {
            // Each text replaces the one before, and the last mistaken source stays, so a test
            // must mend or remove it before it packs again.
            Write(source, text);
            const std::string place = source + ":" + std::to_string(line) + ": error: ";
            EXPECT_THAT(Repack().m_Errors,
                        testing::ElementsAre(AllOf(testing::HasSubstr(place), testing::HasSubstr(message))))
                << text;
        }
    }

    const Path m_Folder = MakeFolder();

private:
    static Path MakeFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "grumm-pack-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make " + pattern);
        return pattern;
    }
};

}  // namespace pack
