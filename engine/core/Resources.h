#pragma once
// The resource loader: content found by path below the resources roots,
// without extension ("Prefab/Player", "UI/UIRoot", "Sounds/Button"). Several
// roots can be set (generated assets, then the source assets); the first root
// that has the file wins. JSON content is parsed once and cached. A missing or
// malformed file is logged with its path and gives nullptr; that is remembered
// too (until ClearCache), so asking again neither reads the file nor logs.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A node tree in JSON: the form of templates and scene files.
struct Template {
    std::string path;
    nlohmann::json root;
};

class Resources {
public:
    void SetRoots(std::vector<std::filesystem::path> value);
    const std::vector<std::filesystem::path>& Roots() const { return roots; }

    // The file for a resource path with one of the extensions (".json", ".wav", ...).
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions) const;
    std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // Resource paths (folder + "/" + file stem) of the files with those
    // extensions directly in the folder, over all roots, sorted by name.
    std::vector<std::string> ListFolder(std::string_view folder,
                                        std::initializer_list<std::string_view> extensions) const;
    std::vector<std::shared_ptr<const Template>> LoadAllTemplates(std::string_view folder);
    void ClearCache();

    // The last path component ("Sounds/Button" -> "Button").
    static std::string AssetName(std::string_view path);

    // Paths parsed and held as plain JSON (a template's tree is held by its template alone).
    size_t CachedJsonCount() const { return jsonCache.size(); }

private:
    // Parsed, or nullopt with the failure logged and remembered.
    std::optional<nlohmann::json> ReadJsonFile(std::string_view path);

    std::vector<std::filesystem::path> roots;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> jsonCache;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templateCache;
    // Paths whose load failed, as JSON and as a template (JSON but no object).
    std::set<std::string, std::less<>> failed;
    std::set<std::string, std::less<>> failedTemplates;
};

}  // namespace engine
