/*
 * Turns a folder of JSON descriptions into calls of a tool's build function and maps the outcome
 * to an exit code: 2 for wrong arguments, 1 for a failure, 0 for success. Also offers the tools a
 * text file writer.
 */
#include "tools/common/ToolMain.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace toolmain {

int BuildEveryDescription(int argc, char** argv, const char* tool,
                          const std::function<int(const nlohmann::json&, const fs::path&)>& build) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <descriptions folder> <output root>\n", tool);
        return 2;
    }
    // The set sorts the paths, as directory iteration promises no order.
    std::set<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(argv[1], ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.insert(entry.path());
    }
    // A folder that cannot be opened sets ec and yields no entries, so it is reported like an
    // empty one.
    if (ec || files.empty()) {
        std::fprintf(stderr, "%s: no descriptions in %s\n", tool, argv[1]);
        return 1;
    }
    for (const fs::path& file : files) {
        try {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (build(nlohmann::json::parse(text.str()), argv[2]) != 0) {
                std::fprintf(stderr, "%s: cannot write the output of %s\n", tool, file.c_str());
                return 1;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s: %s\n", tool, file.c_str(), e.what());
            return 1;
        }
    }
    return 0;
}

bool WriteText(const fs::path& file, const std::string& text) {
    std::error_code ec;
    // The error is not examined: without the folder the stream fails to open, and the result is
    // false.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace toolmain
