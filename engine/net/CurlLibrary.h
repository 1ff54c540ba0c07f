#pragma once
// libcurl's process-wide set-up, done once from whichever thread needs it
// first. It is never torn down: other threads may still be using it at exit.
namespace engine::detail {

void EnsureCurlReady();

}  // namespace engine::detail
