/*
 * Collects files from the command line, sorts them and passes the bytes of each to the fuzzer's
 * entry, stopping at the first that cannot be opened.
 */
#include "Fuzzer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Feeds each file named, and each file in a folder named, to the fuzzer's entry once: the corpora as a test, without
// libFuzzer.
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            // A path that does not exist lands here too, and fails when it is opened.
            inputs.emplace_back(argv[i]);
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(argv[i])) {
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        }
    }
    // Folders are walked in no set order; sorting makes each run alike.
    std::ranges::sort(inputs);
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "Cannot read %s\n", input.c_str());
            return 1;
        }
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        // Printed before the input runs, so that after an abort the last name shown is the one at
        // fault.
        std::fprintf(stderr, "%s\n", input.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    // A run that found no files fails, or an empty corpus would pass as a test.
    return inputs.empty() ? 1 : 0;
}
