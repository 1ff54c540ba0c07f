/*
 * Finds content files below an ordered list of roots and keeps the parsed results, shared and
 * read-only, for later callers. Both loaders look in their cache first, then in the sets of failed
 * paths, and only then go through ReadJsonFile, which resolves, reads and parses. Listing a folder
 * yields paths without extension that can be passed straight back to the loaders. The caches hold
 * results for the current roots only, so setting new roots empties them.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {

void Resources::SetRoots(std::vector<std::filesystem::path> value) {
    roots = std::move(value);
    ClearCache();
}

std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
    // Resource paths are relative and never climb out of a root.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    // Roots are the outer loop: a file in the first root wins with its last extension over one in
    // the second root with its first extension.
    for (const auto& root : roots) {
        for (auto ext : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + std::string(ext));
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::ReadJsonFile(std::string_view path) {
    auto file = Resolve(path, {".json"});
    if (!file) {
        Log::Error("Resource not found: " + std::string(path));
        // Remembered under the plain path, which blocks later loads both as JSON and as a
        // template.
        failed.emplace(path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = ReadJson(text.str(), error);
    if (!parsed) {
        Log::Error("Malformed resource " + file->string() + ": " + error);
        failed.emplace(path);
        return std::nullopt;
    }
    return parsed;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    if (auto it = jsonCache.find(path); it != jsonCache.end()) return it->second;
    // Said once: a caller that asks every frame would read and parse the file again each time.
    if (failed.contains(path)) return nullptr;
    auto parsed = ReadJsonFile(path);
    if (!parsed) return nullptr;
    // Moved into a const object, since the callers and the cache share this one tree.
    auto json = std::make_shared<const nlohmann::json>(std::move(*parsed));
    jsonCache.emplace(std::string(path), json);
    return json;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    if (auto it = templateCache.find(path); it != templateCache.end()) return it->second;
    // Two sets, because a file holding a JSON array fails as a template but can still be loaded as
    // plain JSON.
    if (failedTemplates.contains(path) || failed.contains(path)) return nullptr;
    // A template keeps its tree alone: parsed for it (a copy only when the JSON was cached anyway),
    // not held a second time as plain JSON.
    std::optional<nlohmann::json> parsed;
    if (auto it = jsonCache.find(path); it != jsonCache.end()) {
        // The cached tree is const and may be in use elsewhere, so it is copied here and not
        // moved.
        parsed = *it->second;
    } else {
        parsed = ReadJsonFile(path);
    }
    if (!parsed) return nullptr;
    if (!parsed->is_object()) {
        Log::Error("Malformed template " + std::string(path) + ": not a JSON object");
        failedTemplates.emplace(path);
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path = std::string(path);
    t->root = std::move(*parsed);
    templateCache.emplace(std::string(path), t);
    return t;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder,
                                               std::initializer_list<std::string_view> extensions) const {
    // The set sorts the stems and merges duplicates: a file present in two roots, or with two of
    // the extensions, is listed once.
    std::set<std::string> stems;
    std::string prefix(folder);
    // "Prefab/" becomes "Prefab", so the results read "Prefab/Player" without a double slash; an
    // empty folder lists the roots themselves.
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    if (prefix.find("..") != std::string::npos) return {};
    for (const auto& root : roots) {
        std::error_code ec;
        std::filesystem::path dir = root / prefix;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            std::string ext = entry.path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
            stems.insert(entry.path().stem().string());
        }
    }
    std::vector<std::string> out;
    out.reserve(stems.size());
    for (const auto& stem : stems)
        out.push_back(prefix.empty() ? stem : prefix + "/" + stem);
    return out;
}

std::vector<std::shared_ptr<const Template>> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<std::shared_ptr<const Template>> out;
    for (const auto& path : ListFolder(folder, {".json"})) {
        // Each path is resolved again over the roots, so the first root's file is loaded; files
        // that fail are left out of the result.
        if (auto t = LoadTemplate(path)) out.push_back(std::move(t));
    }
    return out;
}

void Resources::ClearCache() {
    // Callers that still hold a shared pointer keep their tree; only later loads read the files
    // again.
    jsonCache.clear();
    templateCache.clear();
    failed.clear();
    failedTemplates.clear();
}

std::string Resources::AssetName(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace engine
