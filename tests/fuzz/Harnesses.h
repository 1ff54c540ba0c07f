#pragma once
// One entry per parser of outside input. Each takes any bytes, returns 0, and
// crashes (or aborts) only on a fault of the code under test. The libFuzzer
// binaries call one each; the corpus replay test calls them all.
#include <cstddef>
#include <cstdint>

int FuzzJsonRead(const uint8_t* data, size_t size);
int FuzzPlayerData(const uint8_t* data, size_t size);
int FuzzReceiver(const uint8_t* data, size_t size);
int FuzzNativeAdData(const uint8_t* data, size_t size);
int FuzzNativeConfig(const uint8_t* data, size_t size);
int FuzzScript(const uint8_t* data, size_t size);
int FuzzLaunchOptions(const uint8_t* data, size_t size);
int FuzzInstantiate(const uint8_t* data, size_t size);
int FuzzAnimation(const uint8_t* data, size_t size);
int FuzzBase64(const uint8_t* data, size_t size);
int FuzzImageHeader(const uint8_t* data, size_t size);
