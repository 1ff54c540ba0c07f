#pragma once
// SDL unloads the GL driver when it quits; the driver's leftovers then belong to no library and
// the leak checker cannot tell them from ours. Every library loaded by the call stays loaded.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace testsupport {

inline void PinLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const auto& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace testsupport
