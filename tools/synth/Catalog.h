#pragma once
// Every clip the game loads: where it goes, what it is called and how it is made.
#include <span>
#include <string_view>

#include "tools/synth/Buffer.h"
#include "tools/synth/Mastering.h"
#include "tools/synth/Rng.h"

namespace synth {

struct ClipRecipe {
    std::string_view folder;  // below the output root
    std::string_view name;    // the file is name + ".wav"
    ClipKind kind;
    Buffer (*render)(Rng&);
    // LU off the kind's target: where clips of one kind must stand apart (a blow by its weight).
    double trimLu = 0.0;
};

std::span<const ClipRecipe> Catalog();
// The folders the catalog writes into; the tool owns their .wav files.
std::span<const std::string_view> CatalogFolders();

}  // namespace synth
