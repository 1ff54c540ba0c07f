#pragma once
// The rewarded video of an offer panel (test placement): `grant` when it was
// watched, otherwise the failure alert; the panel stays open on a failure.
#include <functional>
#include <string>

void RequestRewardVideo(const std::string& placement, std::function<void()> grant, const std::string& failCh,
                        const std::string& failEn);
