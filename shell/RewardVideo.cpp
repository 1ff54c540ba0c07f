/*
 * Requests a video through the channel layer and turns its yes-or-no result into the grant or an
 * alert.
 */
#include "shell/RewardVideo.h"

#include "channel/AdShow.h"
#include "channel/ClientIdeSystem.h"

void RequestRewardVideo(const std::string& placement, std::function<void()> grant, const std::string& failCh,
                        const std::string& failEn) {
    // The callback owns the grant and both texts, so it does not depend on the caller's arguments
    // staying alive.
    ClientIdeSystem::Control("ADShowVideo", placement, true,
                             [grant = std::move(grant), failCh, failEn](bool watched) {
                                 if (watched) {
                                     grant();
                                 } else {
                                     AdShow::AdAlert(failCh, failEn);
                                 }
                             });
}
