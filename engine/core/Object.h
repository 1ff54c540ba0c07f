#pragma once
// Base of everything in the scene (nodes and components). Each object owns a
// life token; handles share the token, so a handle to a destroyed object reads
// as gone instead of dangling.
#include <cstdint>
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run; never reused.
    uint64_t InstanceId() const { return instanceId; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

private:
    std::shared_ptr<LifeToken> life;
    uint64_t instanceId;
};

}  // namespace engine
