#pragma once
// The shared front of the content tools: `<tool> <descriptions folder> <output root>` builds every
// .json description of the folder, in name order, and stops at the first that fails.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace toolmain {

// `build` gets each description parsed; it returns 0, or non-zero when it could not write its
// output; it may throw for a bad description (the message names the file). The result is the
// process's exit code.
int BuildEveryDescription(int argc, char** argv, const char* tool,
                          const std::function<int(const nlohmann::json& description,
                                                  const std::filesystem::path& outputRoot)>& build);

// Writes the whole file, making its folders; false when it could not.
bool WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace toolmain
