#pragma once
// A texture that cameras render into (colour + depth) and that the 2D overlay
// can show. This object is only the description; the renderer makes the GPU
// side when it is first drawn into or sampled, and remakes it when the size
// changes. Named textures let scene data wire a camera to a UI image (the
// minimap camera and "MiniMapCircle").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, std::string name = "");
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "");
    // The named texture, or nullptr. Named textures live until released.
    static std::shared_ptr<RenderTexture> Named(std::string_view name);
    // The named texture (resized when it exists with another size), created when missing.
    static std::shared_ptr<RenderTexture> GetOrCreateNamed(const std::string& name, int width, int height);
    static void ReleaseNamed(std::string_view name);

    int Width() const { return width; }
    int Height() const { return height; }
    // Sizes below 1 become 1.
    void SetSize(int newWidth, int newHeight);
    const std::string& Name() const { return name; }
    // Unique for the run; the renderer keys its GPU objects by it.
    uint64_t Id() const { return id; }
    // Bumped on every size change.
    uint64_t Version() const { return version; }

private:
    int width;
    int height;
    std::string name;
    uint64_t id;
    uint64_t version = 1;
};

}  // namespace engine
