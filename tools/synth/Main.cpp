// Renders every sound clip of the game into a folder:
//   synth [--verbose] <output folder>
// The output depends only on this program: the same build writes the same bytes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "tools/synth/Analysis.h"
#include "tools/synth/Catalog.h"
#include "tools/synth/Mastering.h"
#include "tools/synth/Wav.h"

namespace fs = std::filesystem;

namespace {

// Stale clips would still be loaded (the ambient folder is picked from
// wholesale), so the tool's folders hold only what the catalog makes.
bool PrepareFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return false;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") fs::remove(entry.path(), ec);
    }
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if (outDir.empty() && !arg.starts_with("-")) {
            outDir = arg;
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: synth [--verbose] <output folder>\n");
        return 2;
    }

    const fs::path root(outDir);
    for (std::string_view folder : synth::CatalogFolders()) {
        if (!PrepareFolder(root / folder)) {
            std::fprintf(stderr, "synth: cannot prepare %s\n", (root / folder).c_str());
            return 1;
        }
    }

    std::uintmax_t totalBytes = 0;
    for (const synth::ClipRecipe& recipe : synth::Catalog()) {
        std::string id = std::string(recipe.folder) + "/" + std::string(recipe.name);
        synth::Rng rng = synth::Rng::FromName(id);
        synth::Buffer clip = recipe.render(rng);
        synth::Master(clip, recipe.kind, recipe.trimLu);
        fs::path file = root / recipe.folder / (std::string(recipe.name) + ".wav");
        const synth::Delivered delivered = synth::ForDevice(clip, recipe.kind);
        if (!synth::WriteWav(file, delivered.samples, delivered.rate)) {
            std::fprintf(stderr, "synth: cannot write %s\n", file.c_str());
            return 1;
        }
        totalBytes += fs::file_size(file);
        if (verbose) {
            bool loop = synth::IsLoop(recipe.kind);
            std::printf("%-34s %s %6.1f LUFS\n", id.c_str(),
                        synth::FormatReport(synth::Analyse(clip), loop).c_str(),
                        synth::ClipLoudness(clip, recipe.kind));
        }
    }
    if (verbose) std::printf("total %.2f MB\n", static_cast<double>(totalBytes) / (1024.0 * 1024.0));
    return 0;
}
