/*
 * Describes render textures and keeps the table of named ones. The table shares ownership, so a
 * named texture lives at least until it is released. Size changes raise the version, which tells
 * the GPU cache to rebuild.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

uint64_t nextId = 1;

// The transparent comparator allows lookup by string_view without building a string.
std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>>& NamedTextures() {
    static std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> named;
    return named;
}

}  // namespace

RenderTexture::RenderTexture(int w, int h, std::string textureName)
    : width(std::max(1, w)), height(std::max(1, h)), name(std::move(textureName)), id(nextId++) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h, std::string textureName) {
    return std::make_shared<RenderTexture>(w, h, std::move(textureName));
}

std::shared_ptr<RenderTexture> RenderTexture::Named(std::string_view textureName) {
    auto& named = NamedTextures();
    auto it = named.find(textureName);
    return it == named.end() ? nullptr : it->second;
}

std::shared_ptr<RenderTexture> RenderTexture::GetOrCreateNamed(const std::string& textureName, int w, int h) {
    auto& named = NamedTextures();
    auto it = named.find(textureName);
    if (it != named.end()) {
        // Resizes the shared object, so everyone already holding it sees the new size.
        it->second->SetSize(w, h);
        return it->second;
    }
    auto created = Create(w, h, textureName);
    named.emplace(textureName, created);
    return created;
}

// Drops only the table's reference; other holders keep the texture alive.
void RenderTexture::ReleaseNamed(std::string_view textureName) {
    auto& named = NamedTextures();
    auto it = named.find(textureName);
    if (it != named.end()) named.erase(it);
}

void RenderTexture::SetSize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    // Compared after clamping, so an unchanged size causes no rebuild.
    if (w == width && h == height) return;
    width = w;
    height = h;
    ++version;
}

}  // namespace engine
